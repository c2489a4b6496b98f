#pragma once

#include "controls/xButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset menu: two buttons that save or load a scene file and the channel preset that
    fits the page of the channel area shown when the menu opened. Shown in a call-out box, which
    owns it; a click runs the file dialog to its end, then closes the call-out. */
class Cpresetselect : public juce::Component,
                      public juce::Button::Listener
{
public:
    static constexpr int panelWidth = 140;
    static constexpr int panelHeight = 64;

    /** What the channel-preset button does for a page of the channel area. */
    struct ChannelPresetRow
    {
        const char* saveText;     // the button's text in save mode
        const char* dialogTitle;  // the save dialog's title
        int kind;                 // the channel preset kind saved
    };

    /** The row of a channel area page 0-9; any other page is treated as the complete channel. */
    static const ChannelPresetRow& rowForTab (int tab) noexcept;

    /** mode 0 save, 1 load; tab is the channel area's page 0-9. */
    Cpresetselect (int mode, int tab);
    ~Cpresetselect() override;

    /** Opens a menu in an asynchronous call-out pointing at screenArea, on the desktop. */
    static void open (int mode, int tab, juce::Rectangle<int> screenArea);

    xButton& getSceneButton() noexcept { return sceneButton; }
    xButton& getChannelPresetButton() noexcept { return channelPresetButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    void showTexts();

    xButton sceneButton;
    xButton channelPresetButton;
    int mode;
    int tab;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cpresetselect)
};
