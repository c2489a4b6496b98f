#include "app/DefaultLookAndFeel.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

// Real windows on the desktop: the tool windows' title bars and buttons, and alert boxes.

using PixelProbe::near;
using PixelProbe::pixelNear;
using PixelProbe::render;

namespace
{
    const auto lookAndFeelWindowAccent = ProgramLookAndFeel::accent;

    /** A tool window as the shell builds one: title bar and buttons drawn by the look and feel. */
    class ToolWindow : public juce::DocumentWindow
    {
    public:
        ToolWindow (const juce::String& title, juce::Colour background)
            : DocumentWindow (title, background, DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (false);
            setColour (DocumentWindow::textColourId, lookAndFeelWindowAccent);
            setBounds (100, 100, 320, 200);
            setVisible (true);
        }

        void closeButtonPressed() override {}
    };

    juce::Rectangle<int> titleBarOf (ToolWindow& window)
    {
        return window.getTitleBarArea();
    }
}

// Every title bar has the same dark base, whatever the window's background colour.
TEST (LookAndFeelWindowTest, TitleBarColourDoesNotFollowTheBackground)
{
    ProgramLookAndFeel scope;
    ToolWindow dark ("Setup", juce::Colour (0xff3e3e3e));
    ToolWindow light ("Light", juce::Colours::white);
    const juce::Colour base (0xff111111);

    for (auto* window : { &dark, &light })
    {
        SCOPED_TRACE (window->getName());
        const auto bar = titleBarOf (*window);
        ASSERT_GT (bar.getHeight(), 10);

        const auto active = window->isActiveWindow();
        const auto image = render (*window);
        const auto x = bar.getX() + 4;

        EXPECT_TRUE (pixelNear (image, x, bar.getY(), base, 3));
        EXPECT_TRUE (pixelNear (image, x, bar.getBottom() - 1, base.contrasting (active ? 0.15f : 0.05f), 4));
    }
}

// The maximise button is a pin: lying on its side normally (its head to the right), stuck in
// when toggled (its needle pointing down). Probes in the unit square the shape is fitted to.
TEST (LookAndFeelWindowTest, MaximiseButtonIsAPinThatIsStuckInWhenToggled)
{
    ProgramLookAndFeel scope;
    ToolWindow window ("RTA", juce::Colour (0xff3e3e3e));
    window.setTitleBarHeight (100);

    auto* pin = window.getMaximiseButton();
    ASSERT_NE (pin, nullptr);
    EXPECT_EQ (pin->getName(), "maximise");
    ASSERT_NE (window.getCloseButton(), nullptr);
    EXPECT_EQ (window.getCloseButton()->getName(), "close");

    const auto cx = (float) pin->getWidth() * 0.5f;
    const auto cy = (float) pin->getHeight() * 0.5f;
    const auto d = juce::jmin (cx, cy) * 0.65f;
    const auto probe = [&] (const juce::Image& image, float u, float v)
    {
        return image.getPixelAt ((int) (cx - 0.55f * d + u * 1.1f * d), (int) (cy - 0.55f * d + v * 1.1f * d));
    };
    const auto isBackground = [] (juce::Colour c) { return static_cast<bool> (near (c, juce::Colour (0xff3e3e3e), 6)); };

    const auto lying = render (*pin);
    EXPECT_FALSE (isBackground (probe (lying, 0.9f, 0.35f)));  // the head
    EXPECT_TRUE (isBackground (probe (lying, 0.5f, 0.93f)));

    pin->setToggleState (true, juce::dontSendNotification);
    const auto stuck = render (*pin);
    EXPECT_TRUE (isBackground (probe (stuck, 0.9f, 0.35f)));
    EXPECT_FALSE (isBackground (probe (stuck, 0.5f, 0.93f)));  // the needle
}

// Alert boxes: shown on the task bar with a drop shadow, 28-pixel buttons, grey text on dark
// grey, the question icon a cyan circle, and the framework's shortcut keys.
TEST (LookAndFeelWindowTest, AlertBoxHasTheProgramsFlagsColoursAndKeys)
{
    ProgramLookAndFeel scope;
    auto& lookAndFeel = scope.get();

    std::unique_ptr<juce::AlertWindow> alert (lookAndFeel.createAlertWindow (
        "Synchronize (recommended)", "Do you want to transfer current settings?",
        "Mixer -> PC", "PC -> Mixer", "Cancel", juce::MessageBoxIconType::QuestionIcon, 3, nullptr));

    ASSERT_NE (alert->getPeer(), nullptr);
    EXPECT_EQ (alert->getPeer()->getStyleFlags(), 257);
    EXPECT_TRUE (alert->isColourSpecified (juce::AlertWindow::textColourId));
    EXPECT_EQ (alert->findColour (juce::AlertWindow::textColourId), juce::Colour (0xffaaaaaa));
    EXPECT_EQ (alert->getNumButtons(), 3);

    for (int i = 0; i < alert->getNumChildComponents(); ++i)
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (alert->getChildComponent (i)))
        {
            EXPECT_EQ (button->getHeight(), 28);
        }
    }

    const auto image = render (*alert);
    const juce::Colour fill (0xff212121);
    EXPECT_TRUE (pixelNear (image, alert->getWidth() - 4, 4, fill));
    EXPECT_TRUE (pixelNear (image, alert->getWidth() / 2, 0, fill.overlaidWith (juce::Colour (0xcc606060))));
    EXPECT_TRUE (pixelNear (image, 30, 6, fill.overlaidWith (lookAndFeelWindowAccent.withAlpha (0.8f))));

    const struct { int buttons; juce::KeyPress key; int result; } keys[] {
        { 3, juce::KeyPress ('m'), 1 },
        { 3, juce::KeyPress ('p'), 2 },
        { 3, juce::KeyPress (juce::KeyPress::escapeKey), 0 },
        { 2, juce::KeyPress (juce::KeyPress::returnKey), 1 },
        { 2, juce::KeyPress (juce::KeyPress::escapeKey), 0 },
        { 1, juce::KeyPress (juce::KeyPress::returnKey), 0 },
    };

    for (const auto& k : keys)
    {
        SCOPED_TRACE (k.key.getTextDescription() + " with " + juce::String (k.buttons) + " buttons");
        std::unique_ptr<juce::AlertWindow> box (lookAndFeel.createAlertWindow (
            "Title", "Text", "Mixer -> PC", "PC -> Mixer", "Cancel",
            juce::MessageBoxIconType::WarningIcon, k.buttons, nullptr));

        int result = -1;
        box->enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }), false);
        ASSERT_NE (box->getPeer(), nullptr);
        box->getPeer()->handleKeyPress (k.key);

        EXPECT_TRUE (pumpUntil ([&result] { return result >= 0; }));
        EXPECT_EQ (result, k.result);
    }
}

// A box's icon shows whole in its top left corner, at the size the box gives it, and ends before
// the text begins (the framework's text area starts 10 pixels in, and the text 80 pixels into it).
TEST (LookAndFeelWindowTest, AlertIconsLieWhollyInsideTheirBox)
{
    ProgramLookAndFeel scope;
    auto& lookAndFeel = scope.get();
    const juce::Colour fill (0xff212121);

    const struct { const char* what; juce::MessageBoxIconType icon; juce::Colour colour; } cases[] = {
        { "warning",     juce::MessageBoxIconType::WarningIcon,  juce::Colour (0xfffed641) },
        { "information", juce::MessageBoxIconType::InfoIcon,     lookAndFeelWindowAccent },
        { "question",    juce::MessageBoxIconType::QuestionIcon, lookAndFeelWindowAccent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<juce::AlertWindow> box (lookAndFeel.createAlertWindow ("FILE I/O ERROR!", "", "Ok", {}, {},
                                                                                c.icon, 1, nullptr));
        const auto image = render (*box);
        const int textStart = 10 + 80;
        const int size = juce::jmin (95, box->getHeight(), textStart - 4);
        const auto iconColour = fill.overlaidWith (c.colour.withAlpha (0.8f));

        // The extent of the icon's fully drawn pixels; the box's outline covers row and column 0.
        juce::Rectangle<int> drawn;

        for (int y = 1; y < size; ++y)
            for (int x = 1; x < size; ++x)
                if (pixelNear (image, x, y, iconColour, 6))
                    drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({ x, y, 1, 1 });

        // Cut at the top left, the icon would lose a tenth of its size in each direction; the
        // rounded corners of the triangle take a few pixels of their own.
        EXPECT_GE (drawn.getWidth(), size - 6);
        EXPECT_GE (drawn.getHeight(), size - 8);
        EXPECT_LE (drawn.getRight(), size);
        EXPECT_LE (drawn.getBottom(), size);

        // Nothing of the icon's colour right of where the text begins.
        for (int y = 1; y < size; ++y)
            for (int x = textStart; x < textStart + 20; ++x)
                ASSERT_FALSE (pixelNear (image, x, y, iconColour, 6)) << x << ", " << y;
    }
}
