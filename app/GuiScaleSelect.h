#pragma once

#include "GuiScale.h"

#include "controls/xButton.h"

#include <memory>
#include <vector>

/** The scale button's call-out: four fixed factors of the interface scale ("guiscale") and two
    buttons that fit it to the main content's current width or height. It only sets the
    preference; the side strip's change handler scales the windows. Any click closes the call-out. */
class GuiScaleSelect : public juce::Component,
                       public juce::Button::Listener
{
public:
    /** The factors of "Standard", "Medium", "High" and "Ultra". */
    static constexpr float factors[4] = { 1.0f, 1.351063847541809f, 1.7021276950836182f, 2.0f };

    /** The main content's size at scale 1.0, which the fit buttons divide by. */
    static constexpr int standardWidth = guiScale::standardWidth;
    static constexpr int standardHeight = guiScale::standardHeight;

    /** owner is the main content component, resized by the factor buttons. */
    explicit GuiScaleSelect (juce::Component* owner);
    ~GuiScaleSelect() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    void chooseFactor (float factor);
    void fitTo (float pixels, int standardPixels);

    juce::Component* owner;
    std::vector<std::unique_ptr<xButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiScaleSelect)
};
