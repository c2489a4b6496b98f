/*
 * Drives the graphic EQ view of the buses and the main mix: 31 faders bound to the strip's geq
 * bands, the EQ switch and mode, a "RESET" action, and an analyser overlay fed from meter bank 4.
 * setChannel binds a strip and, when the RTA is on in the local rta setup, sets up the overlay,
 * points the analyser and subscribes to bank 4. handleMessage sends bank 0 to the column meters
 * and bank 4 into the shared static buffer the overlay reads, and sends parameter changes to the
 * control they touch or to a fresh overlay setup. updateRtaSource writes the analyser's source and
 * tap into the mixer tree.
 */
#include "ChannelGeq.h"

#include "PageLook.h"

#include "controls/WindowFunctions.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"
#include "resources/Images.h"
#include "views/parts/AnalyserSource.h"

#include <algorithm>

// One buffer for every instance, so the data-source lambda captures nothing; handleMessage writes
// into it and graph reads from it.
std::array<MeterValue, CrtaCurve::bandCount> ChannelGeq::geqRtaBuffer;

namespace
{
    // Marks "no value yet"; setChannel refills the buffer with it, so the previous strip's
    // spectrum is not drawn for the new one.
    constexpr MeterValue channelGeqNoValue = -32768;
    constexpr int faderTop = 40;

    const char* const geqModeLabels[] = { "PEQ", "GEQ", "FEQ" };

    bool geqIsOn (const Cparam* p) { return p != nullptr && p->getIndex() != 0; }

    bool hasGraphicEq (int c)
    {
        // The six buses from firstBus, plus the main strip.
        return (c >= ChannelIndex::firstBus && c < ChannelIndex::firstBus + 6) || c == ChannelIndex::mainStrip;
    }

    Cchannel* geqStripOf (int c)
    {
        return mixerTree != nullptr ? mixerTree->channels[c] : nullptr;
    }

    Crtasetup* channelGeqView() { return localTree != nullptr ? localTree->rta : nullptr; }

    /** The band's middle position, 0 dB. */
    int middleOf (const Cparam& band) { return band.getStepCount() / 2; }
}

ChannelGeq::ChannelGeq (juce::Component* ownerComponent)
    : modeSelector (true, geqModeLabels, 3, 19, juce::Colour (pagelook::textColour)),
      header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    geqRtaBuffer.fill (channelGeqNoValue);
    // The double-click target is read once from the first bus's bands and is kept when setChannel
    // rebinds the faders to another strip.
    const auto* busOne = geqStripOf (ChannelIndex::firstBus);

    for (int n = 0; n < bandCount; ++n)
    {
        auto& fader = faders[(size_t) n];
        fader = makeFxFader (4, 0, 60);

        if (busOne != nullptr)
            fader->setDoubleClickValue (middleOf (*busOne->geq->bands[n]));

        addAndMakeVisible (*fader);
    }

    eqSwitch.setButtonText ("EQ");
    resetButton.setButtonText ("RESET");
    rtaSwitch.setButtonText ("RTA");
    postSwitch.setButtonText ("Post");
    specSwitch.setButtonText ("Spec");
    addAndMakeVisible (eqSwitch);
    resetButton.addListener (this);
    addAndMakeVisible (resetButton);

    // The RTA switches bind to local view settings, not to a strip, so they are bound once here
    // and not in setChannel.
    if (auto* v = channelGeqView())
    {
        rtaSwitch.setParam (v->rtaongeq);
        postSwitch.setParam (v->geqpost);
        specSwitch.setParam (v->modegeq);
    }

    addAndMakeVisible (rtaSwitch);
    addAndMakeVisible (postSwitch);
    addAndMakeVisible (specSwitch);
    // Added hidden; resized and an rtaongeq change decide whether it shows.
    addChildComponent (graph);
    graph.setDataSource ([] { return geqRtaBuffer.data(); });
    addAndMakeVisible (header);
    addAndMakeVisible (output);
    addAndMakeVisible (modeSelector);

    setSize (pageWidth, pageHeight);
}

ChannelGeq::~ChannelGeq()
{
    resetButton.removeListener (this);
}

void ChannelGeq::setChannel (int c)
{
    auto* strip = hasGraphicEq (c) ? geqStripOf (c) : nullptr;

    // A strip lacking either its geq or its eq node leaves the page on its previous channel, since
    // channel is written only after this check.
    if (strip == nullptr || strip->geq == nullptr || strip->eq == nullptr)
        return;

    channel = c;
    header.setChannel (c);
    output.setChannel (c);

    for (int n = 0; n < bandCount; ++n)
        faders[(size_t) n]->setParam (strip->geq->bands[n]);

    eqSwitch.setParam (strip->eq->on);
    modeSelector.setParam (strip->eq->mode);     // lights the mode's button, when it has one
    modeSelector.setVisible (true);
    geqRtaBuffer.fill (channelGeqNoValue);

    auto* v = channelGeqView();

    // With the RTA off, the overlay is not set up and bank 4 is not subscribed; the buffer stays
    // cleared.
    if (v == nullptr || ! geqIsOn (v->rtaongeq))
        return;

    graph.setDataSource ([] { return geqRtaBuffer.data(); });
    graph.setSpectrogram (geqIsOn (v->modegeq));
    // Sixteenths of the visibility index: index 8 gives 0.5, index 16 gives 1.0.
    graph.setOpacity ((float) v->visibility->getIndex() * 0.0625f);
    // The gain's display value is shifted by 12 before it is passed: a display value of 6 gives
    // 18.
    graph.setup (44, geqIsOn (v->autogain), (int) v->gain->getDisplayValue() + 12, false);
    graph.clearImage();
    updateRtaSource();

    // Bank 4 is the block that handleMessage copies into the buffer.
    if (oscSub != nullptr)
        oscSub->subscribeMeterBank (4);
}

void ChannelGeq::raiseFaders()
{
    for (auto& fader : faders)
        fader->toFront (false);
}

void ChannelGeq::updateRtaSource()
{
    auto* v = channelGeqView();

    if (v == nullptr || mixerTree == nullptr)
        return;

    // A hidden page, or the RTA switched off, hands the analyser back to pointAnalyserAtSource.
    if (! isVisible() || ! geqIsOn (v->rtaongeq))
    {
        pointAnalyserAtSource();
        return;
    }

    auto& analyser = *mixerTree->stat->rta;

    // A source setting of 0 makes the analyser follow the channel selected in the local tree; any
    // other value leaves the source as it is.
    if (v->srceq->getIndex() == 0)
        analyser.source->setIndex (localTree->chan->selidx->getIndex());

    // The Post switch's index becomes the analyser's tap position.
    analyser.pos->setIndex (v->geqpost->getIndex());
}

bool ChannelGeq::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeMeter)
    {
        // Only meter group 1 counts; within it, bank 0 feeds the column meters and bank 4 the
        // overlay, and any other bank is ignored.
        if (entry.group != 1 || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        if (entry.index == 0)
        {
            header.setLevels (values);
            output.setLevels (values);
        }
        else if (entry.index == 4)
        {
            // Copies bandCount values, so the entry's block must hold at least that many.
            std::copy (values, values + CrtaCurve::bandCount, geqRtaBuffer.begin());
            graph.setNewData (true);
            graph.repaint();
        }

        return false;
    }

    auto* strip = geqStripOf (channel);
    auto* v = channelGeqView();

    // Below this point entry.data is compared as a parameter pointer, which only changeLocal
    // entries carry.
    if (entry.kind != changeLocal || strip == nullptr || v == nullptr)
        return false;

    const auto* p = static_cast<const Cparam*> (entry.data);

    if (p == strip->eq->on)
    {
        eqSwitch.refresh();
    }
    else if (p == strip->eq->mode)
    {
        modeSelector.refresh();
    }
    else if (p == v->modegeq)
    {
        graph.setSpectrogram (geqIsOn (v->modegeq));
        graph.repaint();
        specSwitch.refresh();
        raiseFaders();
    }

    // A second chain, run for every local entry including those matched above; a solo change also
    // reruns the source routing.
    if (p == v->geqpost || p == mixerTree->stat->solo)
    {
        updateRtaSource();
        graph.repaint();
        postSwitch.refresh();
    }
    else if (p == v->rtaongeq)
    {
        if (geqIsOn (v->rtaongeq))
        {
            graph.setVisible (true);
            // Calling setChannel again now sets up the overlay and subscribes to bank 4, since the
            // RTA is on.
            setChannel (channel);
            raiseFaders();
        }
        else
        {
            // Bank 4 is unsubscribed only when the RTA window is not open too.
            if (oscSub != nullptr && ! windowFunctions().isWindowOpen (WindowKey::rta))
                oscSub->unsubscribeMeterBank (4);

            graph.setVisible (false);
        }

        rtaSwitch.refresh();
        updateRtaSource();
    }
    else if (p == v->visibility)
    {
        graph.setOpacity ((float) v->visibility->getIndex() * 0.0625f);
    }
    else
    {
        // Any other parameter refreshes the fader bound to it, if there is one.
        for (auto& fader : faders)
            if (fader->isBoundTo (p))
                fader->refresh();
    }

    return false;
}

void ChannelGeq::buttonClicked (juce::Button* button)
{
    auto* strip = geqStripOf (channel);

    if (button != &resetButton || strip == nullptr || strip->geq == nullptr)
        return;

    const auto* prefs = mixerTree->localPrefs;

    // Asks only when the first confirm preference is on; an answer of 0 goes ahead, any other
    // answer ends without resetting.
    if (prefs != nullptr && geqIsOn (prefs->confirm[0]))
    {
        DialogRequest request;
        request.title = "Reset GEQ and lose";
        request.text = "current settings?";
        request.buttons = { "Ok", "Cancel" };
        request.icon = DialogRequest::Icon::question;

        if (dialogs().ask (request) != 0)
            return;
    }

    // Writes each band's middle index, 0 dB, into the tree.
    for (auto* band : strip->geq->bands)
        band->setIndex (middleOf (*band));
}

void ChannelGeq::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));
    g.fillRect (81, 2, 700, getHeight() - 4);
    g.setColour (juce::Colour (0xff161718));
    g.fillRect (100, 30, 660, 180);

    const auto separator = Images::get ("fx.geq.slot");
    const auto slot = Images::get ("fxFader.3.track");

    for (int n = 0; n < bandCount; ++n)
    {
        // The separator sits 2 pixels left of each fader column: band 0 at x 106 gets one at 104;
        // the extra one at 755 closes band 30, which spans 736 to 755.
        g.drawImageAt (separator, faderX (n) - 2, faderTop);
        g.drawImageAt (slot, faderX (n), faderTop);
    }

    g.drawImageAt (separator, 755, faderTop);
    g.drawImageAt (Images::get ("fx.geq.freqs"), 110, 170);
}

void ChannelGeq::resized()
{
    header.setBounds (0, 0, 80, pageHeight);
    output.setBounds (800, 0, 80, pageHeight);

    for (int n = 0; n < bandCount; ++n)
        faders[(size_t) n]->setBounds (faderX (n), faderTop, 19, 126);

    // Starts at the first fader column and spans 651 pixels, 31 columns of 21.
    graph.setBounds (faderX (0), 32, 651, faders[0]->getHeight());
    eqSwitch.setBounds (100, 216, 50, 20);
    resetButton.setBounds (160, 216, 50, 20);
    modeSelector.setBounds (100, 240, 50, 58);
    rtaSwitch.setBounds (710, 216, 50, 20);
    postSwitch.setBounds (710, 240, 50, 20);
    specSwitch.setBounds (710, 264, 50, 20);

    const auto* v = channelGeqView();
    // Shown only when rtaongeq is exactly 1.
    graph.setVisible (v != nullptr && v->rtaongeq->getIndex() == 1);
    // Raised after the overlay's visibility is set, so the faders stay above it.
    raiseFaders();
}
