// The program's dialogs as real alert windows: closing boxes by their title.

#include "app/AlertDialogs.h"

#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    juce::StringArray openBoxTitles()
    {
        juce::StringArray titles;
        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* window = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                titles.add (window->getName());

        return titles;
    }
}

TEST (AlertDialogsWindowTest, DismissClosesTheBoxesOfOneTitleAndLeavesTheOthersOpen)
{
    AlertDialogs dialogs;
    dialogs.tell ({ "    Lost connection!", "Auto reconnect is active.", {}, DialogRequest::Icon::warning });
    dialogs.tell ({ "Sorry, preset has no data!", "", {}, DialogRequest::Icon::info });

    ASSERT_TRUE (pumpUntil ([] { return openBoxTitles().size() == 2; }));

    dialogs.dismiss ("    Lost connection!");
    ASSERT_TRUE (pumpUntil ([] { return openBoxTitles().size() == 1; }));
    EXPECT_EQ (openBoxTitles(), juce::StringArray ("Sorry, preset has no data!"));

    // A title no box has changes nothing.
    dialogs.dismiss ("Lost connection!");
    pumpUntil ([] { return false; }, 100);
    EXPECT_EQ (openBoxTitles().size(), 1);

    dialogs.dismiss ("Sorry, preset has no data!");
    EXPECT_TRUE (pumpUntil ([] { return openBoxTitles().isEmpty(); }));
}
