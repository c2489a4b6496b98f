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

namespace
{
    /** The captions of an alert window's buttons, left to right. */
    juce::StringArray buttonTextsOf (const juce::AlertWindow& window)
    {
        juce::StringArray texts;

        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());

        return texts;
    }

    juce::AlertWindow* openBox()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* window = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                return window;

        return nullptr;
    }

    /** What a box showed while it was open, and whether the call that opened it had returned. */
    struct SeenBox
    {
        bool seen = false;
        juce::StringArray buttons;
        bool modal = false;
        bool tellReturned = false;
    };

    /** Looks for the open box on every turn of the message loop until it finds one, notes what it
        shows and presses its first button. */
    void pressTheBoxWhenItOpens (std::shared_ptr<SeenBox> seen, std::shared_ptr<bool> tellReturned)
    {
        juce::MessageManager::callAsync ([seen, tellReturned]
        {
            auto* box = openBox();

            if (box == nullptr)
            {
                pressTheBoxWhenItOpens (seen, tellReturned);
                return;
            }

            seen->seen = true;
            seen->buttons = buttonTextsOf (*box);
            seen->modal = box->isCurrentlyModal();
            seen->tellReturned = *tellReturned;

            if (auto* button = dynamic_cast<juce::TextButton*> (box->getChildren().getFirst()))
                button->triggerClick();
            else
                box->exitModalState (0);
        });
    }
}

TEST (AlertDialogsWindowTest, AMessageShowsTheButtonAskedForAndAModalOneWaitsForIt)
{
    const struct
    {
        const char* what;
        juce::StringArray buttons;
        bool modal;
        const char* shownButton;
    } cases[] = {
        { "modal with Ok",              { "Ok" }, true,  "Ok" },
        { "modal, the framework's",     {},       true,  "OK" },
        { "not modal with Ok",          { "Ok" }, false, "Ok" },
        { "not modal, the framework's", {},       false, "OK" },
    };

    AlertDialogs dialogs;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto seen = std::make_shared<SeenBox>();
        auto tellReturned = std::make_shared<bool> (false);

        pressTheBoxWhenItOpens (seen, tellReturned);
        dialogs.tell ({ "FILE I/O ERROR!", "", c.buttons, DialogRequest::Icon::warning, c.modal });
        *tellReturned = true;

        ASSERT_TRUE (pumpUntil ([&] { return seen->seen && openBoxTitles().isEmpty(); }));
        EXPECT_EQ (seen->buttons, juce::StringArray (c.shownButton));
        EXPECT_TRUE (seen->modal);

        // A modal message is still being told while its box is open; any other is told at once.
        EXPECT_EQ (seen->tellReturned, ! c.modal);
    }
}
