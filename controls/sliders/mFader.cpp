/*
 * Lays out two sliders and three meter bars in resized according to faderType. A slider move
 * writes the slider's value as the bound parameter's step index. Owners push indexes back with
 * refresh or showValue without notification, so no write-back loop arises. setLevel applies
 * rise/fall ballistics held in levels, then the display law, before setting a bar's unlit height.
 * Every layout empties the meters and re-reads the wheel and fine-fader preferences.
 */
#include "mFader.h"

#include "SliderPrefs.h"
#include "StepRange.h"
#include "link/OscCom.h"
#include "model/mixer/MixerTree.h"

#include <cmath>

namespace
{
    constexpr float grFloor = -20.0f;
    constexpr float dragMargin = 36.0f;   // travel a strip fader keeps off its full height
}

mFader::mFader (int type)
    : faderType (type),
      scaleLit (type == 0)
{
    // The resting level equals setLevel's fall threshold, so a resting bar never decays further
    // until a higher value arrives.
    levels.fill (restingLevel());

    // Page faders draw their level bars at half alpha.
    const auto levelColour = juce::Colour (0xff00ec27).withAlpha (type == 0 ? 1.0f : 0.5f);

    for (auto& bar : levelBars)
    {
        bar = std::make_unique<xMeter> (0);
        bar->setFloor (levelFloor());
        bar->setBarColour (levelColour);
        bar->setEnabled (false);
        bar->repaintWithParent (levelRepaint);
        addAndMakeVisible (*bar);
    }

    grBar = std::make_unique<xMeter> (1);
    grBar->setFloor (grFloor);
    grBar->setBarColour (juce::Colour (0xff2070ff));
    grBar->setEnabled (false);
    addAndMakeVisible (*grBar);

    // Both sliders are built without the framework's default text box, which they never show.
    autoSlider = std::make_unique<juce::Slider> (juce::Slider::ThreeValueVertical, juce::Slider::NoTextBox);
    autoSlider->setName ("auto");
    autoSlider->setRange (0.0, 4096.0, 1.0);
    autoSlider->setMinAndMaxValues (0.0, 4096.0, juce::dontSendNotification);
    autoSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    autoSlider->setSliderSnapsToMousePosition (false);
    autoSlider->addListener (this);
    addAndMakeVisible (*autoSlider);

    mainSlider = std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    mainSlider->setName (type == 0 ? "main" : "knob");
    mainSlider->setRange (0.0, 4096.0, 1.0);
    mainSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    mainSlider->setSliderStyle (juce::Slider::LinearVertical);
    mainSlider->setColour (juce::Slider::thumbColourId, juce::Colour (0x80808080));
    mainSlider->setSliderSnapsToMousePosition (false);
    mainSlider->addListener (this);
    addAndMakeVisible (*mainSlider);

    // The wheel preference is read here and again on each layout and value change, so a changed
    // preference takes effect at the next gesture.
    applyWheelPreference();
}

mFader::~mFader()
{
    mainSlider->removeListener (this);
    autoSlider->removeListener (this);
}

//==============================================================================
void mFader::setParam (Cparam* p)
{
    // The pointer is stored before the null check, so null unbinds while the slider's range and
    // value stay.
    mainParam = p;

    if (p == nullptr)
        return;

    showStepRange (*mainSlider, *p);
    // Only a non-null bind makes the block visible.
    setVisible (true);
}

void mFader::setAutoParam (Cparam* p)
{
    autoParam = p;

    if (p != nullptr)
        showStepRange (*autoSlider, *p);
}

void mFader::refresh()
{
    if (mainParam != nullptr)
        showValue (mainParam->getIndex());
}

void mFader::refreshAuto()
{
    if (autoParam != nullptr)
        showAutoValue (autoParam->getIndex());
}

// Without notification, sliderValueChanged does not run, so the index is not written back to the
// parameter.
void mFader::showValue (int value)
{
    mainSlider->setValue ((double) value, juce::dontSendNotification);
}

void mFader::showAutoValue (int value)
{
    autoSlider->setValue ((double) value, juce::dontSendNotification);
}

void mFader::setThumbColour (juce::Colour colour)
{
    mainSlider->setColour (juce::Slider::thumbColourId, colour);
}

void mFader::setBarCount (int count)
{
    // Any count other than 2 becomes 1; for example, 0 or 3 gives one bar.
    barCount = count == 2 ? 2 : 1;
    // A new layout also empties both meters.
    resized();
    repaint();
}

void mFader::setScaleLit (bool lit)
{
    scaleLit = lit;
    repaint();
}

void mFader::setAutoShown (bool shown)
{
    autoShown = shown;
    resized();
    repaint();
}

//==============================================================================
void mFader::sliderValueChanged (juce::Slider* s)
{
    if (s == autoSlider.get())
    {
        // While the automix slider is hidden, its changes write nothing.
        if (autoShown && autoParam != nullptr)
        {
            autoParam->setIndex ((int32_t) autoSlider->getValue());

            // Only the middle thumb moves: the outer two sit at the ends of the range.
            const auto n = (double) (autoParam->getStepCount() - 1);
            // Example: 5 steps give n = 4, so the outer thumbs sit at 0 and 4, clamped into the
            // slider's range.
            const auto low = juce::jlimit (autoSlider->getMinimum(), autoSlider->getMaximum(), juce::jmin (0.0, n));
            const auto high = juce::jlimit (autoSlider->getMinimum(), autoSlider->getMaximum(), juce::jmax (0.0, n));
            autoSlider->setMinAndMaxValues (low, high, juce::sendNotificationSync);
        }
    }
    else if (s == mainSlider.get() && mainParam != nullptr)
    {
        // The slider's interval of 1 keeps this value a whole step index.
        mainParam->setIndex ((int32_t) mainSlider->getValue());

        if (SliderPrefs::selectOnFaderMove() && mixerTree != nullptr && localTree != nullptr
            && localTree->chan != nullptr && localTree->chan->selidx != nullptr)
        {
            // Every strip is checked without breaking, so if several strips share this parameter,
            // the last one found is selected.
            for (int32_t i = 0; i < ChannelIndex::stripCount; ++i)
            {
                const auto* strip = mixerTree->channels[i];

                if (strip != nullptr && strip->mix != nullptr && strip->mix->fader == mainParam)
                    localTree->chan->selidx->setIndex (i);
            }
        }
    }

    applyWheelPreference();
}

void mFader::applyWheelPreference()
{
    const bool wheelOn = ! SliderPrefs::wheelSwitchedOff();
    mainSlider->setScrollWheelEnabled (wheelOn);
    autoSlider->setScrollWheelEnabled (wheelOn);
}

//==============================================================================
float mFader::displayLaw (float db) const noexcept
{
    // Types 1 and 2 show dB unchanged; types 0 and 3 use the piecewise law below.
    if (faderType == 1 || faderType == 2)
        return db;

    // Continuous: -20 at -10 dB and -40 at -30 dB; -70 dB reaches the -60 floor.
    if (db > -10.0f)
        return 2.0f * db;

    if (db > -30.0f)
        return db - 10.0f;

    return db / 2.0f - 25.0f;
}

void mFader::setLevel (int bar, MeterValue value)
{
    // Any bar index other than 0 or 1 is ignored.
    if (bar < 0 || bar > 1)
        return;

    // MeterValue is in 1/256 dB; for example, -2560 gives -10 dB.
    const auto v = (float) value / 256.0f;
    const auto shown = levels[(size_t) bar];
    const auto threshold = faderType == 1 ? -80.0f : -70.0f;
    float next;

    // A higher value shows at once. A lower one drops the bar by 3 dB only while it is above the
    // threshold and more than 3 dB below. Example: shown -20 and v -40 give -23, but v -22 leaves
    // -20 held.
    if (v > shown)
        next = v;
    else if (shown > threshold && v < shown - 3.0f)
        next = shown - 3.0f;
    else
        return;

    levels[(size_t) bar] = next;

    // Offline, both stored levels and bars are reset right away, so no level builds up while
    // disconnected.
    if (! osc::OscCom::isConnected())
    {
        resetMeters();
        return;
    }

    auto& meter = *levelBars[(size_t) bar];
    // The unlit height comes from the display-law value against the bar's floor and its pixel
    // height.
    meter.setUnlitHeight (xMeter::unlitHeightFor (displayLaw (next), meter.getFloor(), (float) meter.getHeight()));
}

void mFader::setGainReduction (int, MeterValue value)
{
    const auto g = juce::jlimit (grFloor, 0.0f, grFloor - (float) value / 256.0f);

    // An unchanged value returns before touching the bar, so repeated values cause no repaint.
    if (g == grValue)
        return;

    grValue = g;
    const auto height = (float) grBar->getHeight();
    // Offline, the unlit height is the bar's full height.
    grBar->setUnlitHeight (osc::OscCom::isConnected() ? xMeter::unlitHeightFor (g, grFloor, height) : height);
}

void mFader::resetMeters()
{
    // Bars are set to -80, at or below both level floors.
    levels.fill (restingLevel());

    for (auto& bar : levelBars)
        bar->setLevel (-80.0f);
}

//==============================================================================
void mFader::resized()
{
    const auto w = (float) getWidth();
    const auto h = getHeight();

    if (faderType == 0)
    {
        // Example: width 50 and height 200 place the bars at x 40 and y 60.
        const auto x = (int) (0.8f * w);
        const auto y = (int) (0.3f * (float) h);

        if (barCount == 2)
        {
            // Two 2 px bars flank x with a 1 px gap, covering x-1..x+1 and x+2..x+4.
            levelBars[0]->setBounds (x - 1, y, 2, 123);
            levelBars[1]->setBounds (x + 2, y, 2, 123);
        }
        else
        {
            levelBars[0]->setBounds (x, y, 2, 123);
        }

        levelBars[1]->setVisible (barCount == 2);

        autoSlider->setBounds (x, 6, (int) (0.2f * w), 106);
        grBar->setBounds (x, 12, 2, 47);
        autoSlider->setVisible (autoShown);
        grBar->setVisible (autoShown);

        mainSlider->setBounds ((int) (0.2f * w), 1, (int) (0.6f * w), h);

        // The guard keeps sensitivity positive. Example: h 200 needs 164 px of drag for the full
        // range, or 400 px with fine faders on.
        if ((float) h > dragMargin)
            mainSlider->setMouseDragSensitivity (SliderPrefs::fineFaders() ? 2 * h : h - (int) dragMargin);
    }
    else
    {
        // Page types use one 8 px bar from y 9 and hide the automix controls.
        levelBars[0]->setBounds (22, 9, 8, h - 9);
        levelBars[1]->setVisible (false);
        autoSlider->setVisible (false);
        grBar->setVisible (false);
        // Type 3 gets a slider 2 px wider than types 1 and 2.
        mainSlider->setBounds (11, 0, getWidth() - (faderType == 3 ? 12 : 14), h);
    }

    resetMeters();

    // Laid out again, the bar is empty; the next value draws whatever it is.
    grBar->setUnlitHeight ((float) grBar->getHeight());
    // -80 lies below grFloor and the clamped values never reach it, so the next setGainReduction
    // always differs and redraws.
    grValue = -80.0f;

    applyWheelPreference();
}
