#include "views/parts/NameColourSelector.h"
#include "views/parts/NameField.h"

#include "model/mixer/MixerTree.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/Pump.h"
#include "tests/support/SteppedClock.h"

#include <gtest/gtest.h>

namespace
{
    /** The editor shown on the desktop in a call-out, or null. */
    NameColourSelector* findOpenSelector()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                for (auto* child : box->getChildren())
                    if (auto* selector = dynamic_cast<NameColourSelector*> (child))
                        return selector;

        return nullptr;
    }
}

// Suites ending in "WindowTest" put top-level windows on the desktop: here the call-out.
TEST (NameColourSelectorWindowTest, HoldingTheFieldOpensTheEditorOfItsConfigInACallOut)
{
    static const bool built = [] { createTrees(); return true; }();
    (void) built;

    const struct { int channel; Cchconfig* config; } cases[] =
    {
        { 9, mixerTree->channels[9]->config }, { 34, mixerTree->dcas[2]->config },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        SteppedClock clock;
        NameField field (c.channel, 0, false, clock);
        field.setBounds (0, 0, 47, 24);

        MouseGesture gesture (field);
        gesture.press ({ 5.0f, 5.0f });
        clock.advance (NameField::holdMs);
        gesture.release ({ 5.0f, 5.0f });

        ASSERT_TRUE (pumpUntil ([] { return findOpenSelector() != nullptr; }));
        EXPECT_EQ (&findOpenSelector()->getConfig(), c.config);

        // Dismissing the call-out deletes it with the editor it owns.
        dynamic_cast<juce::CallOutBox*> (findOpenSelector()->getParentComponent())->dismiss();
        EXPECT_TRUE (pumpUntil ([] { return findOpenSelector() == nullptr; }));
    }
}
