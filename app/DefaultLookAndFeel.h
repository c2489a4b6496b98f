#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's look and feel: dark grey and black with a cyan accent and grey texts.

    Besides colours and fonts it carries conventions that controls rely on:
    - a text button's background style follows its text colours (the marker colours below), so a
      control asks for a corner flag or a plain outline without a class of its own;
    - a slider whose thumb colour is transparent black draws nothing (the image controls lay such
      a slider over their picture as a mouse layer);
    - linear sliders named "main", "knob" and "lcr" get the fader cap, the knob image or a
      3-pixel line as thumb and no track;
    - the document windows' maximise button is a pin.

    Every text is drawn in "Arial"; where that face is not installed its metric twin
    "Liberation Sans" stands in, so texts always have glyphs. */
class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    DefaultLookAndFeel();

    /** Gives the look and feel the program's colour scheme (25 colours), and the file chooser
        colours of the same scheme. The composition root calls it once before making the look and
        feel the desktop's default. */
    void applyColourScheme();

    // Text colours that select a button's background style (compared exactly).
    static constexpr juce::uint32 redFlagMarker = 0xffff4242;     // textColourOffId
    static constexpr juce::uint32 yellowFlagMarker = 0xfffed641;  // textColourOnId
    static constexpr juce::uint32 greenFlagMarker = 0xff22ff22;   // textColourOnId
    static constexpr juce::uint32 plainMarker = 0x00000000;       // textColourOnId

    // Thumb colours of a vertical bar slider that draw a bar hanging from the top.
    static constexpr juce::uint32 redHangingBar = 0xffff0000;
    static constexpr juce::uint32 blueHangingBar = 0xff2070ff;

    /** A font of the program's face ("Arial", or the face standing in for it here). */
    static juce::Font arial (float height, int styleFlags = juce::Font::plain);

    /** The face that a requested face name is drawn with on this machine. */
    static juce::String substituteFaceName (const juce::String& faceName);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // Scroll bar
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    // Buttons
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Alert windows
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2, const juce::String& button3,
                                          juce::MessageBoxIconType iconType, int numButtons,
                                          juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Sliders
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                                     float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                                float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // Document windows
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;

    // Text fields: a caret that blinks only in the focused field
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    // Tabs and table headers
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;

    // The file chooser: the framework's layout, its "file:" label in the scheme's text colour;
    // the framework's rows, a file's size and date in the row's text colour
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;

private:
    void drawTickMark (juce::Graphics&, juce::Button&, float x, float y, float w, float h, bool ticked,
                       bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown);
    void drawLevelBar (juce::Graphics&, int x, int width, int height, float sliderPos, juce::Slider&);
    void drawHorizontalBar (juce::Graphics&, int x, int y, int width, int height, float sliderPos, juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};
