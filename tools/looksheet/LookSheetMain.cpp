/*
 * Renders a reference sheet of control styles to PNG files. main installs the program's default
 * look and feel, builds one LookSheet and snapshots it at scales 1 and 1.5 into the folder named
 * on the command line. LookSheet's constructor lays out every sample at fixed coordinates through
 * place, which keeps each child in owned and records a caption under it. Headings and captions are
 * drawn by paint rather than being components. Tool windows are rendered offscreen by toolWindow
 * into images, which paint draws at their stored points. The look and feel must be the default
 * before the sheet is built and must outlive it.
 */
#include "app/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Usage: sonder-look-sheet <folder>; writes look@1x.png and look@1.5x.png into the folder.

namespace
{
    using namespace juce;

    /** One sample of each style, with its caption, on the program's dark background. */
    class LookSheet : public Component
    {
    public:
        // Each add step appends to the same owned, captions and windows vectors. The fixed 1100 by
        // 820 size is also the size of the 1x image, since main snapshots the local bounds.
        LookSheet()
        {
            setSize (1100, 820);
            addButtons();
            addToggles();
            addSliders();
            addBars();
            addContainers();
            addWindows();
        }

        void paint (Graphics& g) override
        {
            // Captions are drawn over the fill and the window images after them, so a window image
            // covers any caption beneath it. Child components still paint above all of this.
            g.fillAll (Colour (0xff111111));
            g.setFont (DefaultLookAndFeel::arial (11.0f));

            for (const auto& caption : captions)
            {
                g.setColour (Colour (0xff848688));
                g.drawText (caption.text, caption.area, Justification::centredLeft, true);
            }

            for (const auto& window : windows)
                g.drawImageAt (window.second, window.first.x, window.first.y);
        }

    private:
        // A text drawn by paint rather than a Label, so headings and captions add no children.
        struct Caption
        {
            String text;
            Rectangle<int> area;
        };

        // Sets the bounds, adds the child as visible, moves ownership into owned and returns a
        // reference that stays valid for the sheet's life. A nonempty caption goes 1 px below the
        // area and is at least 90 px wide: {810, 30, 60, 12} gives a caption at {810, 43, 90, 14}.
        template <typename ComponentType>
        ComponentType& place (std::unique_ptr<ComponentType> component, Rectangle<int> area, const String& caption = {})
        {
            auto& ref = *component;
            ref.setBounds (area);
            addAndMakeVisible (ref);
            owned.push_back (std::move (component));

            if (caption.isNotEmpty())
                captions.push_back ({ caption, { area.getX(), area.getBottom() + 1, jmax (area.getWidth(), 90), 14 } });

            return ref;
        }

        // Upper-cased and 400 px wide, placed at the given point itself rather than under a sample
        // as place does.
        void heading (const String& text, int x, int y)
        {
            captions.push_back ({ text.toUpperCase(), { x, y, 400, 14 } });
        }

        // Every sample toggles on click so its on look can be tried, and the start state is set
        // without notification. Each pair in colours is a colour ID and an ARGB value, applied
        // after the state, that overrides the scheme for this button only.
        TextButton& button (const String& text, Rectangle<int> area, const String& caption, bool on,
                            std::initializer_list<std::pair<int, uint32>> colours = {})
        {
            auto& b = place (std::make_unique<TextButton> (text), area, caption);
            b.setClickingTogglesState (true);
            b.setToggleState (on, dontSendNotification);

            for (const auto& [id, argb] : colours)
                b.setColour (id, Colour (argb));

            return b;
        }

        void addButtons()
        {
            heading ("Text buttons", 10, 8);
            // Shared pairs: dark for the off fill and lit for the on fill, reused by the flag
            // samples below.
            const auto dark = std::pair<int, uint32> (TextButton::buttonColourId, 0xff2a2a2a);
            const auto lit = std::pair<int, uint32> (TextButton::buttonOnColourId, 0xff42f2e8);

            button ("Standard", { 10, 26, 90, 26 }, "standard", false);
            button ("Standard", { 110, 26, 90, 26 }, "standard on", true);
            button ("Mute", { 210, 26, 90, 26 }, "red flag", false,
                    { dark, { TextButton::textColourOffId, DefaultLookAndFeel::redFlagMarker } });
            button ("Mute", { 310, 26, 90, 26 }, "red flag on", true,
                    { dark, { TextButton::textColourOffId, DefaultLookAndFeel::redFlagMarker } });
            button ("Solo", { 410, 26, 90, 26 }, "yellow flag on", true,
                    { dark, lit, { TextButton::textColourOnId, DefaultLookAndFeel::yellowFlagMarker } });
            button ("Link", { 510, 26, 90, 26 }, "green flag on", true,
                    { dark, lit, { TextButton::textColourOnId, DefaultLookAndFeel::greenFlagMarker } });
            button ("Plain", { 610, 26, 90, 26 }, "plain", false,
                    { dark, { TextButton::textColourOnId, DefaultLookAndFeel::plainMarker },
                      { TextButton::textColourOffId, 0xffaaaaaa } });
            button ("Clear", { 710, 26, 90, 26 }, "transparent", false,
                    { { TextButton::buttonColourId, 0x00000000 }, { TextButton::textColourOffId, 0x00000000 } });
            button ("12 px", { 810, 30, 60, 12 }, "12 px high", false);
            // setEnabled acts on the returned reference after the state is set, so this sample
            // shows the disabled off look.
            button ("Off", { 880, 26, 90, 26 }, "disabled", false).setEnabled (false);
            button ("Big 55", { 980, 10, 110, 55 }, "55 px: 20 pt", false);
        }

        void addToggles()
        {
            heading ("Ticks and radios", 10, 74);
            const char* texts[] = { "Tick", "Tick on", "Radio", "Radio on", "Disabled on" };

            // The index decides each sample: 1, 3 and 4 are on, 2 and 3 share radio group 1, and 4
            // is disabled. Samples step 120 px, so the fifth starts at x = 490.
            for (int i = 0; i < 5; ++i)
            {
                auto& t = place (std::make_unique<ToggleButton> (texts[i]), { 10 + 120 * i, 92, 110, 20 });
                t.setToggleState (i == 1 || i == 3 || i == 4, dontSendNotification);
                t.setColour (ToggleButton::textColourId, Colour (0xffaaaaaa));

                if (i == 2 || i == 3)
                    t.setRadioGroupId (1);

                t.setEnabled (i != 4);
            }
        }

        // Every sample uses a 0 to 4096 range with step 1 and gets the value proportion × 4096.
        // For example, 0.3 gives 1228.8, which the step snaps to a whole number. There is no text
        // box, so only the control itself is drawn.
        Slider& slider (Slider::SliderStyle style, double proportion, Rectangle<int> area, const String& caption,
                        const String& name = {})
        {
            auto& s = place (std::make_unique<Slider> (style, Slider::NoTextBox), area, caption);
            s.setName (name);
            s.setRange (0.0, 4096.0, 1.0);

            // A three-value slider keeps its value between its min and max, so these are spread to
            // the full range first. Otherwise the value would be held inside the existing min and
            // max.
            if (style == Slider::ThreeValueVertical)
            {
                s.setMinAndMaxValues (0.0, 4096.0, dontSendNotification);
                s.setValue (proportion * 4096.0, dontSendNotification);
            }
            else
            {
                s.setValue (proportion * 4096.0, dontSendNotification);
            }

            return s;
        }

        void addSliders()
        {
            heading ("Sliders", 10, 130);
            slider (Slider::RotaryHorizontalVerticalDrag, 0.3, { 10, 150, 48, 48 }, "rotary 30%");
            slider (Slider::RotaryHorizontalVerticalDrag, 0.9, { 110, 150, 48, 48 }, "rotary 90%");
            // With a transparent thumb colour, this sample shows the rotary with no visible thumb.
            slider (Slider::RotaryHorizontalVerticalDrag, 0.5, { 210, 150, 48, 48 }, "invisible")
                .setColour (Slider::thumbColourId, Colours::transparentBlack);
            slider (Slider::LinearHorizontal, 0.6, { 310, 160, 180, 20 }, "horizontal, named", "L");
            slider (Slider::LinearHorizontal, 0.25, { 510, 160, 180, 20 }, "horizontal, unnamed");

            // Each entry gives the name set on the slider, its proportion and its caption. Entries
            // are placed 70 px apart from x = 10, so the eighth sits at x = 500.
            const struct { const char* name; double proportion; const char* caption; } verticals[] {
                { "", 0.4, "vertical" }, { "main", 1.0, "main, top" }, { "main", 0.5, "main" }, { "main", 0.0, "main, bottom" },
                { "knob", 0.7, "knob" }, { "knob", 0.0, "knob, bottom" }, { "lcr", 0.5, "lcr" }, { "auto", 0.6, "3-value" },
            };

            for (int i = 0; i < 8; ++i)
            {
                const auto& v = verticals[i];
                // Only the last entry is three-value. The main and knob entries also get their own
                // thumb colour below.
                const auto style = i == 7 ? Slider::ThreeValueVertical : Slider::LinearVertical;
                auto& s = slider (style, v.proportion, { 10 + 70 * i, 220, 32, 200 }, v.caption, v.name);

                if (String (v.name) == "main" || String (v.name) == "knob")
                    s.setColour (Slider::thumbColourId, Colour (0x80808080));
            }
        }

        void addBars()
        {
            heading ("Bars", 600, 200);
            // Each vertical bar takes its thumb colour from this table. Bars are 70 px apart from
            // x = 600, so the fourth is at x = 810.
            const struct { uint32 thumb; double proportion; const char* caption; } levels[] {
                { 0xff00ec27, 0.5, "level 50%" }, { 0xff00ec27, 0.97, "level 97%" },
                { DefaultLookAndFeel::redHangingBar, 0.6, "red hanging" }, { DefaultLookAndFeel::blueHangingBar, 0.6, "blue hanging" },
            };

            for (int i = 0; i < 4; ++i)
                slider (Slider::LinearBarVertical, levels[i].proportion, { 600 + 70 * i, 220, 10, 200 }, levels[i].caption)
                    .setColour (Slider::thumbColourId, Colour (levels[i].thumb));

            slider (Slider::LinearBar, 0.6, { 600, 450, 120, 18 }, "bar 60%");

            // The detent samples sit at 20, 50 and 85 percent, 150 px apart from x = 600, with a
            // transparent background colour.
            const struct { double proportion; const char* caption; } detents[] { { 0.2, "detent left" }, { 0.5, "detent centre" }, { 0.85, "detent right" } };

            for (int i = 0; i < 3; ++i)
                slider (Slider::LinearBar, detents[i].proportion, { 600 + 150 * i, 490, 120, 18 }, detents[i].caption)
                    .setColour (Slider::backgroundColourId, Colours::transparentBlack);
        }

        void addContainers()
        {
            heading ("Tabs, table header, scroll bars, editors", 10, 450);

            // Tabs are added with no content component, so only the tab bar and an empty body are
            // drawn.
            auto& tabs = place (std::make_unique<TabbedComponent> (TabbedButtonBar::TabsAtTop), { 10, 470, 300, 90 }, "tabs");
            tabs.setTabBarDepth (24);

            for (const auto* name : { "Connection", "AP", "LAN" })
                tabs.addTab (name, Colour (0xff3e3e3e), nullptr, false);

            auto& header = place (std::make_unique<TableHeaderComponent>(), { 330, 470, 240, 22 }, "table header");

            // Column IDs 1 to 3, each 80 px wide, fill the 240 px header exactly.
            for (int i = 1; i <= 3; ++i)
                header.addColumn ("Column " + String (i), i, 80);

            auto& vertical = place (std::make_unique<ScrollBar> (true), { 330, 510, 14, 80 }, "scroll bars");
            vertical.setRangeLimits (0.0, 100.0);
            // setCurrentRange takes a start and a size, so the vertical thumb covers 20 to 50 of
            // 100 and the horizontal one 40 to 70.
            vertical.setCurrentRange (20.0, 30.0);
            // Placed without a caption: the single scroll bars caption under the vertical bar
            // serves both.
            auto& horizontal = place (std::make_unique<ScrollBar> (false), { 360, 510, 200, 14 });
            horizontal.setRangeLimits (0.0, 100.0);
            horizontal.setCurrentRange (40.0, 30.0);

            auto& editor = place (std::make_unique<TextEditor>(), { 10, 590, 200, 24 }, "text editor");
            editor.setText ("192.168.1.1");

            auto& combo = place (std::make_unique<ComboBox>(), { 230, 590, 160, 24 }, "combo box");
            // Item IDs start at 1, so ID 2 selects the second item.
            combo.addItemList ({ "Kestrel", "Kite", "Hawk" }, 1);
            combo.setSelectedId (2);
        }

        void addWindows()
        {
            heading ("Tool windows", 600, 540);
            // Each image is stored with its top-left point. The third, at 850, 690, ends at y =
            // 790, and its caption is pushed by hand at y = 800 because windows get none from
            // place.
            windows.push_back ({ { 600, 560 }, toolWindow ("Setup", DocumentWindow::minimiseButton | DocumentWindow::closeButton, false) });
            windows.push_back ({ { 600, 690 }, toolWindow ("RTA", DocumentWindow::allButtons, false) });
            windows.push_back ({ { 850, 690 }, toolWindow ("Mon", DocumentWindow::allButtons, true) });
            captions.push_back ({ "pinned on top", { 850, 800, 120, 14 } });
        }

        // Builds a 230 by 100 DocumentWindow with the non-native title bar, so the look and feel
        // draws it. The window is never put on the desktop; it is snapshotted into an image and
        // destroyed on return. For a pinned sample, the maximise button is toggled on if the
        // window has one.
        static Image toolWindow (const String& title, int buttons, bool pinned)
        {
            DocumentWindow window (title, Colour (0xff3e3e3e), buttons, false);
            window.setUsingNativeTitleBar (false);
            window.setColour (DocumentWindow::textColourId, Colour (0xff42f2e8));
            window.setBounds (0, 0, 230, 100);

            if (pinned)
                if (auto* pin = window.getMaximiseButton())
                    pin->setToggleState (true, dontSendNotification);

            return window.createComponentSnapshot (window.getLocalBounds());
        }

        std::vector<std::unique_ptr<Component>> owned;
        std::vector<Caption> captions;
        std::vector<std::pair<Point<int>, Image>> windows;
    };

    // FileOutputStream writes after any existing content, so the file is deleted first to replace
    // an older image rather than extend it. Returns false when the stream fails to open or the PNG
    // write fails.
    bool save (const Image& image, const File& file)
    {
        file.deleteFile();
        FileOutputStream out (file);
        return out.openedOk() && PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char** argv)
{
    // Exactly one argument, the folder, is accepted. Anything else prints the usage and exits with
    // 2 before JUCE is started.
    if (argc != 2)
    {
        std::cout << "Usage: sonder-look-sheet <folder>" << std::endl;
        return 2;
    }

    // Declared before any component or look and feel, so it is destroyed after all of them.
    ScopedJuceInitialiser_GUI juce;
    DefaultLookAndFeel lookAndFeel;
    lookAndFeel.applyColourScheme();
    // Made the default before the sheet is built, so every sample and tool window draws with it.
    LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // A relative argument resolves against the working directory, while an absolute one is used as
    // it stands. A failure to create the folder shows up only as failed saves.
    const File folder (File::getCurrentWorkingDirectory().getChildFile (String::fromUTF8 (argv[1])));
    folder.createDirectory();
    auto ok = true;

    {
        // The sheet lives in its own block, so it is destroyed before the default look and feel is
        // cleared and lookAndFeel goes out of scope.
        LookSheet sheet;

        // save stands left of && ok, so it runs for both scales even after a failure. At 1.5 the
        // image is 1650 by 1230.
        for (const auto scale : { 1.0f, 1.5f })
            ok = save (sheet.createComponentSnapshot (sheet.getLocalBounds(), true, scale),
                       folder.getChildFile (scale == 1.0f ? "look@1x.png" : "look@1.5x.png")) && ok;
    }

    // Cleared before lookAndFeel is destroyed at the end of main, so the default never refers to a
    // destroyed object.
    LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Returns 0 when both files were written and 1 otherwise.
    return ok ? 0 : 1;
}
