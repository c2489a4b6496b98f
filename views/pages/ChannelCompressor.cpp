/*
 * Builds the compressor page on top of DynamicsPage: the constructor hands the base a shape for
 * its faders, presets and layout, then adds four label selectors and an auto-time switch and
 * registers them in the page's bindings. setChannel runs only after showChannel accepts the
 * channel, binds faders and selectors to the strip's dyn node and its side-chain filter, and
 * stores the parameters the curves are drawn from. The automatic parameter decides whether attack,
 * hold, release and the envelope selector are bound or hidden, so reactToChange binds the whole
 * page again when it changes and passes every other change to the base. placeOwn gives the page's
 * own controls fixed bounds, and paint draws frames, the black time-curve areas and the captions.
 */
#include "ChannelCompressor.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"

#include <utility>

namespace
{
    // Six knee labels, matching the count 6 that kneeSelector is built with; each selector's count
    // below is the length of its label array.
    const char* const kneeLabels[] = { "0", "1", "2", "3", "4", "5" };
    const char* const modeLabels[] = { "Comp", "Exp" };
    const char* const envelopeLabels[] = { "Lin", "Log" };
    const char* const channelCompressorDetectorLabels[] = { "Peak", "RMS" };

    // Any section but the gate's selects the compressor presets.
    constexpr int compressorPresetSection = 1;

    // Passed whole to the DynamicsPage constructor; each eight-entry list has one entry per Fader
    // value, from ratio to filterFrequency, and the four names are the presets.
    DynamicsPage::Shape compressorShape()
    {
        return { 1, std::vector<int> (8, 10), "Compressor", { "Kick", "Snare", "Bass", "Vocal" },
                 "Chn ", "Load compressor preset? ", compressorPresetSection, 3, 7,
                 { 190, 144, 62, 17 }, { 186, 160, 42, 114 }, { 232, 169, 40, 102 },
                 { 280, 330, 380, 450, 500, 550, 650, 700 },
                 { { 280, 144, 42, 17 }, { 326, 144, 46, 17 }, { 375, 144, 54, 17 }, { 440, 144, 52, 17 },
                   { 492, 144, 59, 17 }, { 550, 144, 62, 17 }, { 648, 144, 42, 17 }, { 695, 144, 62, 17 } },
                 32 };
    }

    const juce::Colour selectorText (pagelook::textColour);
}

ChannelCompressor::ChannelCompressor (juce::Component* owner)
    : DynamicsPage (owner, compressorShape()),
      kneeSelector (true, kneeLabels, 6, 16, selectorText),
      modeSelector (false, modeLabels, 2, 62, selectorText),
      envelopeSelector (true, envelopeLabels, 2, 19, selectorText),
      detectorSelector (true, channelCompressorDetectorLabels, 2, 19, selectorText)
{
    autoSwitch.setButtonText ("Auto Time");
    addAndMakeVisible (autoSwitch);

    for (auto* selector : { &kneeSelector, &modeSelector, &envelopeSelector, &detectorSelector })
        addAndMakeVisible (selector);

    // All five own controls join the bindings, next to whatever the base page registers.
    bindings.add ({ &autoSwitch, &kneeSelector, &modeSelector, &envelopeSelector, &detectorSelector });

    // Laid out once the subclass is complete: the layout asks which node the page shows.
    setSize (pageWidth, pageHeight);
}

ChannelCompressor::~ChannelCompressor() = default;

// The page has a node only when the strip exists and carries a dyn node; any other channel reads
// as having none.
bool ChannelCompressor::hasNode() const
{
    auto* s = strip();
    return s != nullptr && s->dyn != nullptr;
}

void ChannelCompressor::setChannel (int c)
{
    // When showChannel refuses the channel, nothing on the page is bound again.
    if (! showChannel (c))
        return;

    auto& dyn = *strip()->dyn;
    // Auto time is on when the automatic parameter's index is 1; at index 0 all three time faders
    // are bound.
    autoTime = dyn.automatic->getIndex() == 1;

    bindFader (ratio, dyn.ratio);
    bindFader (mix, dyn.mix);
    bindFader (gain, dyn.mgain);

    // Auto time leaves the time faders hidden with their last binding.
    const std::pair<int, Cparam*> timeFaders[] = { { attack, dyn.attack }, { hold, dyn.hold }, { release, dyn.release } };

    // Each time fader is either hidden or bound, so a switch to auto time never leaves one showing
    // with a stale parameter.
    for (const auto& [fader, param] : timeFaders)
    {
        if (autoTime)
            hideFader (fader);
        else
            bindFader (fader, param);
    }

    bindFader (filterType, dyn.filter->type);
    bindFader (filterFrequency, dyn.filter->f);

    bindShared (dyn.thr, dyn.on, dyn.filter, dyn.keysrc);
    autoSwitch.setParam (dyn.automatic);
    modeSelector.setParam (dyn.mode);
    detectorSelector.setParam (dyn.det);

    // Under auto time the envelope selector is only hidden; its binding is left as it was.
    if (autoTime)
        envelopeSelector.setVisible (false);
    else
        envelopeSelector.setParam (dyn.env);

    kneeSelector.setParam (dyn.knee);
    curveParams = { dyn.thr, dyn.knee, dyn.ratio, dyn.on, dyn.mode };
    timeParams = { dyn.attack, dyn.hold, dyn.release };

    showCurves();
    // The time curve follows the same flag, and paint keeps its area black while it is hidden.
    timeCurve.setVisible (! autoTime);
    repaint();
}

void ChannelCompressor::computeCurve()
{
    // The graph computes the curve from the channel number, not from the stored parameters.
    graph.setCompressorCurve (channel);
}

void ChannelCompressor::reactToChange (const Cparam* p)
{
    // Auto time shows or hides the time controls: bind the whole page again.
    if (p == strip()->dyn->automatic)
        setChannel (channel);
    else
        DynamicsPage::reactToChange (p);
}

void ChannelCompressor::placeOwn()
{
    // Fixed page coordinates, next to the positions that the shape gives the base.
    kneeSelector.setBounds (334, 20, 43, 96);
    modeSelector.setBounds (213, 116, 124, 18);
    envelopeSelector.setBounds (386, 30, 43, 38);
    detectorSelector.setBounds (386, 74, 43, 38);
    autoSwitch.setBounds (470, 114, 78, 24);
}

void ChannelCompressor::paint (juce::Graphics& g)
{
    // Frames come first, so the black fills and captions are drawn over them.
    paintFrames (g);

    // The time curve's area stays black while the curve is hidden.
    g.setColour (juce::Colours::black);
    g.fillRect (432, 32, 156, 76);
    g.fillRect (622, 32, 156, 76);

    using pagelook::Caption;
    using J = juce::Justification;
    const bool timed = ! autoTime;
    // KeySrc is captioned only when the key-source control has a parameter; the main strip has
    // none.
    const bool keyed = keySource.getParam() != nullptr;

    // The last field of each caption is its flag: the three time captions follow auto time and
    // KeySrc follows keyed.
    const Caption captions[] = {
        { "Gain", { 256, 10, 116, 18 }, true, J::centredLeft, true },
        { "Gain Envelope", { 460, 10, 116, 18 }, true, J::centredLeft, true },
        { "Side Chain Filter", { 640, 10, 136, 18 }, true, J::centredLeft, true },
        { "Presets", { 110, 92, 95, 18 }, false, J::centredLeft, true },
        { "Knee", { 334, 116, 50, 18 }, false, J::centredLeft, true },
        { "Threshold", { 160, 274, 95, 18 }, false, J::centred, true },
        { "GR", { 240, 274, 20, 18 }, false, J::centred, true },
        { "Ratio", { 270, 274, 50, 18 }, false, J::centred, true },
        { "Mix", { 320, 274, 50, 18 }, false, J::centred, true },
        { "Gain", { 370, 274, 50, 18 }, false, J::centred, true },
        { "Attack", { 440, 274, 50, 18 }, false, J::centred, timed },
        { "Hold", { 490, 274, 50, 18 }, false, J::centred, timed },
        { "Release", { 540, 274, 50, 18 }, false, J::centred, timed },
        { "KeySrc", { 640, 118, 95, 18 }, false, J::centred, keyed },
        { "Type", { 640, 274, 50, 18 }, false, J::centred, true },
        { "Frequency", { 680, 274, 80, 18 }, false, J::centred, true },
    };

    pagelook::drawCaptions (g, captions);
}
