#pragma once

#include "controls/SectionChoice.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The paste panel: says which strip was copied and which one a paste reaches, and lets the
    user choose the sections to paste. The six tick boxes are the local "pastescope" switches,
    so the choice outlives the panel; "Select All" ticks or clears them all, "Paste" pastes and
    closes the call-out box the panel is shown in, which owns it. */
class Cpasteselect : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int panelWidth = 100;
    static constexpr int panelHeight = 224;
    static constexpr int sectionCount = 6;

    /** source is the channel index of the strip copied last, or -1. */
    explicit Cpasteselect (int source);
    ~Cpasteselect() override;

    /** Opens a panel in an asynchronous call-out pointing at screenArea, on the desktop. */
    static void open (int source, juce::Rectangle<int> screenArea);

    xButton& getPasteButton() noexcept { return pasteButton; }
    xButton& getSelectAllButton() noexcept { return sections.getSelectAllButton(); }
    tButton& getSectionBox (int section) { return sections.getBox (section); }

    /** "FROM: " and "TO: " with the strips' short names. */
    juce::String getFromText() const;
    juce::String getToText() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    int source;
    xButton pasteButton;
    SectionChoice sections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cpasteselect)
};
