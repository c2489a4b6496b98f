#pragma once

#include "controls/jButton.h"
#include "controls/xTextbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchconfig;

/** The name presets a strip's name is picked from, item ids 1-148 in order; the first, "- select
    -", picks nothing. */
extern const char* const ChannelNamePresets[148];

/** The editor of a strip's or DCA's name and colour, shown in a call-out next to the field that
    opened it: a name box, a box of name presets and sixteen colour rows that show the name field
    in each colour. A name typed or chosen keeps the call-out open; a colour row sets the colour
    and closes it. The call-out owns the editor. Message thread only. */
class NameColourSelector : public juce::Component,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener
{
public:
    static constexpr int selectorWidth = 120;
    static constexpr int selectorHeight = 328;
    static constexpr int maxNameLength = 12;

    /** The characters a name may be typed with. */
    static const char* const nameCharacters;

    explicit NameColourSelector (Cchconfig& config);
    ~NameColourSelector() override;

    /** Opens an editor for config in an asynchronous call-out pointing at screenArea, without a
        parent; the call-out owns the editor. */
    static void open (Cchconfig& config, juce::Rectangle<int> screenArea);

    Cchconfig& getConfig() const noexcept { return config; }
    int getColourIndex() const noexcept { return colour; }

    xTextbox& getNameBox() noexcept { return *nameBox; }
    juce::ComboBox& getPresetBox() noexcept { return *presetBox; }
    juce::Button& getColourButton (int row) noexcept { return *colourButtons[(size_t) (row & 15)]; }

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Cchconfig& config;
    int colour = 0;

    std::unique_ptr<xTextbox> nameBox;
    std::unique_ptr<juce::ComboBox> presetBox;
    std::array<std::unique_ptr<jButton>, 16> colourButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameColourSelector)
};
