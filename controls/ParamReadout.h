#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A line of text showing the bound parameter's value with its unit; it takes no input. The
    text is read again on refresh only, so showing it never writes. Message thread only. */
class ParamReadout : public juce::Component,
                     public BoundControl
{
public:
    ParamReadout();

    /** Binds, shows the value and becomes visible; null unbinds and keeps the text shown. */
    void setParam (Cparam* p);

    void refresh() override;

    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

    /** The colour of the text; the panels behind readouts are dark. */
    static constexpr juce::uint32 textColour = 0xffd8d8d8;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamReadout)
};
