#pragma once

#include "ControlHarness.h"
#include "EffectTypes.h"
#include "PostedChanges.h"

#include "effects/EditorFactory.h"
#include "effects/editors/TableEffectEditor.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

/** What the effect editor tests share: a slot set to a type, its parameters, the entries the
    effects tab would hand an editor, and the factory's editors as their own classes. */
namespace effectbench
{
    /** The link counted as connected while it lives: a re-typed unit then waits for the
        mixer's values instead of taking defaults. */
    struct ScopedOnline
    {
        ScopedOnline() : saved (osc::LinkState::connected.load()) { osc::LinkState::connected = true; }
        ~ScopedOnline() { osc::LinkState::connected = saved; }
        bool saved;
    };

    /** The slot's unit, its "type" set to the mixer's value of an internal type. */
    inline Cfxunit& unitOf (ControlHarness& bench, int slot, int internalType)
    {
        auto& unit = *bench.mixer().fxUnits[slot];
        unit.type->setIndex (mixerValueOf (internalType));
        return unit;
    }

    /** Parameter par (1-64) of a unit. */
    inline Cparam* parOf (Cfxunit& unit, int par) { return unit.params[(size_t) (par - 1)]; }

    /** The 'N' entry of a parameter change, as the effects tab forwards it. */
    inline ChangeEntry changeOf (Cparam* p) { return makeEntry (changeLocal, 0, 0, p); }

    /** The 'M' entry of the effects' meter bank. */
    inline ChangeEntry effectMeters() { return makeEntry (changeMeter, 1, 3, meterBankValues (3)); }

    /** The effects' meter values are program-wide: cleared while a test runs and after it. */
    struct ClearedEffectMeters
    {
        ClearedEffectMeters()  { clear(); }
        ~ClearedEffectMeters() { clear(); }
        static void clear() { std::fill (meterBankValues (3), meterBankValues (3) + 100, MeterValue {}); }

        /** Sets value n of a slot's block of 14. */
        static void set (int slot, int n, MeterValue value) { meterBankValues (3)[14 * slot + n] = value; }
    };

    /** The factory's editor for a type as the class expected, or null (a failure) when the type
        has another. */
    template <typename Editor = TableEffectEditor>
    std::unique_ptr<Editor> editorFor (int internalType)
    {
        auto made = EditorFactory::makeEditor (internalType);
        auto* editor = dynamic_cast<Editor*> (made.get());

        if (editor == nullptr)
        {
            ADD_FAILURE() << "type " << internalType << " has no editor of the expected class";
            return {};
        }

        made.release();
        return std::unique_ptr<Editor> (editor);
    }

    /** The number of rows of a table editor. */
    inline int rowCount (const TableEffectEditor& editor)
    {
        int row = 0;

        while (editor.getRowComponent (row) != nullptr)
            ++row;

        return row;
    }

    /** The first row bound to a parameter, or -1. */
    inline int rowBoundTo (const TableEffectEditor& editor, const Cparam* p)
    {
        for (int row = 0; editor.getRowComponent (row) != nullptr; ++row)
            if (editor.getRowParam (row) == p)
                return row;

        return -1;
    }

    /** Hands everything posted to the editor, as the queue and the effects tab do (a value from
        the mixer reaches the editor as a change), until nothing more comes; returns every entry
        as posted. Entries that never settle fail the test. */
    inline std::vector<ChangeEntry> deliverAll (ControlHarness& bench, EffectContent& editor)
    {
        std::vector<ChangeEntry> seen;

        for (int round = 0; round < 20; ++round)
        {
            auto entries = bench.takePosted();

            if (entries.empty())
                return seen;

            for (auto e : entries)
            {
                seen.push_back (e);

                if (e.kind == changeFromMixer)
                    e.kind = changeLocal;

                editor.handleMessage (e);
            }
        }

        ADD_FAILURE() << "the entries never settle";
        return seen;
    }

    /** The changes among entries that would go to the mixer: the unit's own parameters changed
        here (values received from the mixer are not among them). */
    inline std::vector<ChangeEntry> mixerWrites (const std::vector<ChangeEntry>& entries, Cfxunit& unit)
    {
        std::vector<ChangeEntry> writes;

        for (const auto& e : entries)
            if (e.kind == changeLocal && std::find (unit.params.begin(), unit.params.end(), e.data) != unit.params.end())
                writes.push_back (e);

        return writes;
    }
}
