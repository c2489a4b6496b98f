#pragma once

#include "model/mixer/ActionNode.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/PrefsNodes.h"
#include "model/mixer/SnapshotNodes.h"
#include "model/mixer/StatusNodes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>

/** The five "-" branches of the mixer root, under a bare root "/" with their paths built, in the
    order the root appends them. */
struct StatusBranches
{
    StatusBranches()
    {
        prefs = root.add<Cprefs>();
        stat = root.add<Cstate>();
        snap = root.add<Csnapshot>();
        action = root.add<Caction>();
        localPrefs = root.add<Clocalprefs>();
        root.buildPaths();
    }

    Cparam* param (const char* path)
    {
        auto* node = root.find (path);
        return node != nullptr ? node->asParam() : nullptr;
    }

    Cnode root { "/", kindRoot, 0 };
    Cprefs* prefs;
    Cstate* stat;
    Csnapshot* snap;
    Caction* action;
    Clocalprefs* localPrefs;
};

/** The value text of a parameter, as format writes it. */
inline std::string textOf (const Cparam& p)
{
    char text[300];
    p.format (text, sizeof (text));
    return text;
}

/** One row of a table of starting values: after an optional set (noSet for none) the
    parameter at path holds index, is valid or not, and reads text. */
struct StartingValue
{
    const char* path;
    int set;
    int index;
    bool valid;
    const char* text;
};

constexpr int noSet = INT_MIN;

/** Checks every row on branches built afresh, so no row sees another's set. */
template <size_t count>
void expectStartingValues (const StartingValue (&cases)[count])
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.path) + " <- " + std::to_string (c.set));
        StatusBranches tree;
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr);

        if (c.set != noSet)
            p->setIndex (c.set);

        EXPECT_EQ (p->getIndex(), c.index);
        EXPECT_EQ (p->isValid(), c.valid);
        EXPECT_EQ (textOf (*p), c.text);
    }
}
