#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The label sets of the scale strip: 0-8 and 10 are built in, 9 takes its labels from the
    caller (Cfaderscale::setLabels). */
constexpr int faderScaleTypeCount = 11;

/** A strip of scale labels and tick lines that pages place beside faders, knobs and graphs.
    Positions run from the top, one scale step (spacing) apart; a label sits in an 11 px box
    centred on its tick. */
class Cfaderscale : public juce::Component
{
public:
    explicit Cfaderscale (int type);

    /** Switches the label set; the owner repaints. */
    void setType (int type);

    /** Type 9 with the caller's labels, top to bottom; the array must outlive the scale. */
    void setLabels (int count, const char* const* labels);

    /** Labels in grey (the default) or in the dark colour of an unlit scale. */
    void setLabelsLit (bool lit);

    int getScaleType() const noexcept { return scaleType; }
    int getDivisions() const noexcept { return divisions; }
    float getSpacing() const noexcept { return spacing; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void paintCallersLabels (juce::Graphics& g) const;

    int scaleType = 0;
    int divisions = 6;
    float spacing = 0.0f;
    int labelWidth = 20;
    const char* const* labels = nullptr;
    bool labelsLit = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfaderscale)
};
