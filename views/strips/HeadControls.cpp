/*
 * Builds and styles the small controls that mixer strips and bus heads share: click areas with
 * nothing drawn, level and pan bars, EQ thumbnails and the on/off look of dynamics curves. Each
 * function sets colours, style or a binding on one control, then returns it or changes it in
 * place; the caller adds it, places it and binds it.
 */
#include "HeadControls.h"

#include "controls/ColourOf.h"

#include "model/node/Node.h"

namespace headControls
{
    void makeTransparentArea (xButton& b)
    {
        // Every colour except the lit text is transparent, so the thumbnail underneath stays
        // visible through the button.
        b.setButtonText ({});
        setColourOf (b, juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        setColourOf (b, juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        setColourOf (b, juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        setColourOf (b, juce::TextButton::textColourOnId, juce::Colour (accent));
    }

    std::unique_ptr<xFader> makeBar (juce::Colour fill)
    {
        auto bar = std::make_unique<xFader> (1);
        bar->setSliderStyle (juce::Slider::LinearBar);
        setColourOf (*bar, juce::Slider::rotarySliderFillColourId, fill);
        return bar;
    }

    std::unique_ptr<xFader> makePanBar()
    {
        auto bar = makeBar (juce::Colour (accent));
        // The pan bar keeps the accent fill from makeBar but has no background.
        setColourOf (*bar, juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        setColourOf (*bar, juce::Slider::textBoxOutlineColourId, juce::Colour (0xff464646));
        return bar;
    }

    void bindPan (xFader& bar, Cparam* p)
    {
        bar.setParam (p);

        // Integer division picks the middle step: a step count of 100 returns to step 50, and 101
        // also returns to step 50.
        if (p != nullptr)
            bar.setDoubleClickReturnValue (true, (double) (p->getStepCount() / 2));
    }

    std::unique_ptr<CeqCurve> makeEqThumbnail (juce::Component* owner)
    {
        auto curve = std::make_unique<CeqCurve> (0, owner);
        curve->setBandCount (0);
        curve->setFillOnly();     // a 43-pixel preview reads better as a filled shape

        for (int c = 0; c < 2; ++c)
        {
            curve->setLineColour (c, juce::Colour (curveColour));
            curve->setFillColour (c, juce::Colour (curveColour));
        }

        // Clicks pass through the curve, so a click area placed over it, as the mixer strip does,
        // receives them.
        curve->setInterceptsMouseClicks (false, false);
        return curve;
    }

    void showDynamicsLook (Cdyngraph& graph, bool on)
    {
        graph.setLineWidth (on ? 2.2f : 1.0f);
        graph.setCurveColour (juce::Colour (on ? dynamicsOn : offGrey));
    }
}
