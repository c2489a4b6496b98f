#pragma once

#include "controls/ControlClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cchconfig;

/** The coloured name label of a strip (and of the channel pages' header): the strip's or DCA's
    name, or its default name, in the colour chosen on its "config" node. A press selects the
    channel; holding it 750 ms, or pressing with Ctrl or the right button, opens the name and
    colour editor. A header field opens the editor at the first press. Message thread only. */
class NameField : public juce::Component,
                  private juce::Timer
{
public:
    /** The fill, frame and text colours of the 16 colour indexes. */
    struct Look
    {
        juce::Colour fill;
        juce::Colour frame;     // transparent: no frame
        juce::Colour text;
    };

    static Look lookFor (int colourIndex) noexcept;

    static constexpr int holdMs = 750;
    static constexpr int cancelDistance = 6;

    /** channel is a ChannelIndex 0-35 (32-35 the DCAs); the second argument is not read.
        openAtOnce makes every press open the editor (the page headers). */
    NameField (int channel, int unused, bool openAtOnce, ControlClock& clock = ControlClock::framework());
    ~NameField() override;

    /** Shows channel's name and colour from the mixer tree; channels above 35 are stored and
        otherwise ignored. */
    void setChannel (int channel);

    void setText (const juce::String& text);
    void setColourIndex (int colourIndex);

    int getChannel() const noexcept { return channel; }
    int getColourIndex() const noexcept { return colour; }
    const juce::String& getText() const noexcept { return name; }
    bool isHolding() const noexcept { return holding; }

    /** Opens the editor of a config node at the field's screen area. The owner may replace it;
        by default a NameColourSelector in a call-out. */
    std::function<void (Cchconfig&, juce::Rectangle<int>)> openEditor;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void timerCallback() override;
    void stopHold();
    Cchconfig* findConfig() const;

    const bool openAtOnce;
    int channel;
    int colour = 0;
    juce::String name;
    ControlClock& clock;
    bool holding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameField)
};
