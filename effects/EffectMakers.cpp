#include "EffectMakers.h"

#include "controls/StandInView.h"

namespace
{
    /** A panel of a meter's size that shows where the meter will sit. */
    class MeterStandIn : public juce::Component
    {
    public:
        MeterStandIn (const juce::String& meterName, int width, int height) : label (meterName)
        {
            setSize (width, height);
            setInterceptsMouseClicks (false, false);
        }

        void paint (juce::Graphics& g) override { paintStandInView (g, *this, label); }

    private:
        juce::String label;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterStandIn)
    };
}

std::unique_ptr<FxButton> makeFxButton (const juce::Image& off, const juce::Image& on)
{
    auto button = std::make_unique<FxButton> (off, on);
    button->setSize (off.getWidth(), off.getHeight());
    return button;
}

std::unique_ptr<jButton> makeJButton()
{
    auto button = std::make_unique<jButton>();
    button->setButtonText ("-");
    return button;
}

std::unique_ptr<xButton> makeXButton (const juce::String& text, juce::Colour onColour)
{
    return std::make_unique<xButton> (text, onColour);
}

std::unique_ptr<juce::Component> makeDeesserMeter (int variant)
{
    return std::make_unique<MeterStandIn> ("de-esser " + juce::String (variant & 1), 12, 7 * 10);
}

std::unique_ptr<juce::Component> makeLimiterMeter (int index)
{
    return std::make_unique<MeterStandIn> ("limiter " + juce::String (index), 12, 20 * 6);
}
