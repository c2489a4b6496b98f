/*
 * Builds the noise gate page on the shared DynamicsPage. gateShape supplies the layout, preset
 * names and preset texts; the constructor adds a five-way mode selector on top. setChannel binds
 * six faders, the shared threshold, on, filter and key-source controls, and the values the curves
 * are drawn from, all to the strip's gate node. computeCurve draws the gate's transfer curve,
 * placeOwn places the selector, and paint adds the gate's captions over the base page's frames.
 */
#include "ChannelGate.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"
#include "model/settings/BuiltinPresets.h"

#include <iterator>

namespace
{
    const char* const gateModeLabels[] = { "Exp 2:1", "Exp 3:1", "Exp 4:1", "Gate", "Ducker" };

    DynamicsPage::Shape gateShape()
    {
        // DynamicsPage reads these values in the order of its Shape fields; the preset names and
        // the two text prefixes are the gate's own.
        return { 0, { 4, 10, 10, 10, 10, 10 }, "Noise Gate", { "Kick", "Snare", "Acoustic", "Vocal" },
                 "Chan ", "Load gate preset? ", gatePresetSection, 2, 6,
                 { 208, 144, 62, 17 }, { 208, 160, 42, 114 }, { 260, 169, 42, 102 },
                 { 310, 450, 500, 550, 650, 700 },
                 { { 305, 144, 62, 17 }, { 440, 144, 52, 17 }, { 492, 144, 59, 17 },
                   { 550, 144, 62, 17 }, { 648, 144, 42, 17 }, { 695, 144, 62, 17 } },
                 47 };
    }
}

ChannelGate::ChannelGate (juce::Component* owner)
    : DynamicsPage (owner, gateShape()),
      modeSelector (true, gateModeLabels, 5, 18, juce::Colour (pagelook::textColour))
{
    addAndMakeVisible (modeSelector);
    // Added to the shared binding set, so the selector is refreshed along with the base page's
    // controls.
    bindings.add (&modeSelector);

    // Laid out once the subclass is complete: the layout asks which node the page shows.
    setSize (pageWidth, pageHeight);
}

ChannelGate::~ChannelGate() = default;

bool ChannelGate::hasNode() const
{
    auto* s = strip();
    return s != nullptr && s->gate != nullptr;
}

void ChannelGate::setChannel (int c)
{
    // Stops when the base page does not show the channel; past this point strip() and its gate
    // node are taken to be non-null.
    if (! showChannel (c))
        return;

    auto& gate = *strip()->gate;
    // Same order as the Fader enum, so bindFader puts range on fader 0 and the key filter
    // frequency on fader 5.
    Cparam* const params[] = { gate.range, gate.attack, gate.hold, gate.release, gate.filter->type, gate.filter->f };

    for (int i = 0; i < (int) std::size (params); ++i)
        bindFader (i, params[i]);

    bindShared (gate.thr, gate.on, gate.filter, gate.keysrc);
    modeSelector.setParam (gate.mode);
    // Both lists are filled before showCurves, so the curves are drawn from this strip's values
    // and not the previous one's.
    curveParams = { gate.thr, gate.range, gate.on, gate.mode };
    timeParams = { gate.attack, gate.hold, gate.release };

    showCurves();
    repaint();
}

void ChannelGate::computeCurve()
{
    // The gate curve is drawn from the channel index, not from the parameters bound above.
    graph.setGateCurve (channel);
}

void ChannelGate::placeOwn()
{
    modeSelector.setBounds (336, 28, 68, 90);
}

void ChannelGate::paint (juce::Graphics& g)
{
    paintFrames (g);

    using pagelook::Caption;
    using J = juce::Justification;

    // Every caption has true as its last field, so all of them draw; the three with true in the
    // third field are the column headings at y 10.
    const Caption captions[] = {
        { "Gain", { 256, 10, 116, 18 }, true, J::centredLeft, true },
        { "Gain Envelope", { 460, 10, 116, 18 }, true, J::centredLeft, true },
        { "Side Chain Filter", { 640, 10, 136, 18 }, true, J::centredLeft, true },
        { "Presets", { 110, 92, 95, 18 }, false, J::centredLeft, true },
        { "Mode", { 336, 120, 50, 18 }, false, J::centredLeft, true },
        { "Threshold", { 200, 274, 95, 18 }, false, J::centredLeft, true },
        { "GR", { 268, 274, 20, 18 }, false, J::centredLeft, true },
        { "Range", { 308, 274, 95, 18 }, false, J::centredLeft, true },
        { "Attack", { 440, 274, 50, 18 }, false, J::centred, true },
        { "Hold", { 490, 274, 50, 18 }, false, J::centred, true },
        { "Release", { 540, 274, 50, 18 }, false, J::centred, true },
        { "KeySrc", { 640, 118, 95, 18 }, false, J::centred, true },
        { "Type", { 640, 274, 50, 18 }, false, J::centred, true },
        { "Frequency", { 680, 274, 80, 18 }, false, J::centred, true },
    };

    pagelook::drawCaptions (g, captions);
}
