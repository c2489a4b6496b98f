#include "app/FocusCaret.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    FocusCaret* caretOf (juce::Component& c)
    {
        if (auto* caret = dynamic_cast<FocusCaret*> (&c))
            return caret;

        for (auto* child : c.getChildren())
            if (auto* caret = caretOf (*child))
                return caret;

        return nullptr;
    }

    /** Two text fields in a window of their own on the desktop, with the program's look and feel. */
    class FocusCaretWindowTest : public ::testing::Test
    {
    protected:
        FocusCaretWindowTest()
        {
            window.setBounds (100, 100, 300, 100);

            for (size_t i = 0; i < fields.size(); ++i)
            {
                fields[i].setBounds (10, 10 + 40 * (int) i, 200, 24);
                fields[i].setText ("field " + juce::String ((int) i));
                window.addAndMakeVisible (fields[i]);
            }

            window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            window.setVisible (true);
        }

        ~FocusCaretWindowTest() override
        {
            window.removeFromDesktop();
        }

        ProgramLookAndFeel lookAndFeel;
        juce::Component window;
        std::array<juce::TextEditor, 2> fields;
    };
}

// A field's caret blinks only while the field has the keyboard focus; fields without it run no
// timer at all, however often their text or place changes.
TEST_F (FocusCaretWindowTest, OnlyTheFocusedFieldsCaretBlinks)
{
    auto* first = caretOf (fields[0]);
    auto* second = caretOf (fields[1]);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    fields[1].setText ("changed");
    fields[1].setBounds (10, 50, 180, 24);
    EXPECT_FALSE (first->isBlinking());
    EXPECT_FALSE (second->isBlinking());
    EXPECT_FALSE (first->isVisible());

    window.toFront (true);
    fields[0].grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return fields[0].hasKeyboardFocus (false); }));
    EXPECT_TRUE (first->isBlinking());
    EXPECT_FALSE (second->isBlinking());

    // It blinks: hidden and shown again within a few periods.
    ASSERT_TRUE (pumpUntil ([&] { return ! first->isVisible(); }, 5 * FocusCaret::blinkMs));
    ASSERT_TRUE (pumpUntil ([&] { return first->isVisible(); }, 5 * FocusCaret::blinkMs));

    fields[1].grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return fields[1].hasKeyboardFocus (false); }));
    EXPECT_FALSE (first->isBlinking());
    EXPECT_FALSE (first->isVisible());
    EXPECT_TRUE (second->isBlinking());
    EXPECT_TRUE (second->isVisible());
}
