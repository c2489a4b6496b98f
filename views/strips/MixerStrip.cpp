/*
 * Shows one mixer channel as a narrow strip. The constructor builds only the controls that the
 * channel's kind has: gain for channels up to the first return, polarity/phantom/link switches and
 * a gate for inputs, send bars for channels before the first bus, EQ for inputs, buses and main, a
 * graphic EQ for buses and main, and a compressor. Every parameter-bound control is collected in
 * bindings. refresh rebinds and redraws everything from the tree. handleMessage narrows each
 * change entry down to the parts it touches. Clicks open a channel-area tab and select the strip,
 * and resized lays out the controls from a fixed table.
 */
#include "MixerStrip.h"

#include "ChannelAreaLookup.h"
#include "HeadControls.h"
#include "MixerGainSource.h"

#include "controls/ColourOf.h"
#include "controls/PixelFrame.h"
#include "controls/Placement.h"
#include "controls/StripPalette.h"
#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/FaderSection.h"

namespace
{
    using namespace headControls;

    constexpr juce::uint32 gainFill = 0xfffb8c33;
    constexpr int mixerStripSubGroupTap = 5;
    constexpr int busSends = 6;
    constexpr int mixerStripReductionBank = 6;

    bool mixerIsOn (const Cparam* p) noexcept
    {
        return p != nullptr && p->getIndex() != 0;
    }

    bool isInput (int c) noexcept { return c >= 0 && c < ChannelIndex::inputCount; }
    bool hasSends (int c) noexcept { return c >= 0 && c < ChannelIndex::firstBus; }
    bool mixerStripIsBusOrMain (int c) noexcept { return (c >= ChannelIndex::firstBus && c < ChannelIndex::firstBus + 6) || c == ChannelIndex::mainStrip; }
    bool hasEq (int c) noexcept { return (c >= 0 && c < ChannelIndex::firstBus + 6) || c == ChannelIndex::mainStrip; }
    bool hasCompressor (int c) noexcept { return isInput (c) || mixerStripIsBusOrMain (c); }

    Cchannel& stripChannel (int c) { return *mixerTree->channels[c]; }

    /** The colour of a bus (0-5) or effect send (6-9) as the sends to it are drawn. */
    juce::Colour sendColour (int send)
    {
        const auto* colour = stripChannel (ChannelIndex::firstBus + send).config->color;
        return stripPaletteColour (colour != nullptr ? (int) colour->getIndex() : 0);
    }

    std::unique_ptr<iButton> makeSwitch (const char* normal, const char* pressed)
    {
        auto b = std::make_unique<iButton>();
        b->setImages (Images::get (normal), Images::get (pressed));
        b->setTriggeredOnMouseDown (true);
        return b;
    }
}

MixerStrip::MixerStrip (juce::Component* ownerComponent, int channelIndex)
    : owner (ownerComponent),
      channel (channelIndex)
{
    setName ("Mixer-Channelstrip");

    // An index out of range, or a missing tree, leaves the strip empty and unsized. Indices at or
    // above stripCount pass this check, but refresh and handleMessage ignore them.
    if (channel < 0 || channel >= ChannelIndex::stripCount + ChannelIndex::dcaCount || mixerTree == nullptr)
        return;

    if (channel <= ChannelIndex::firstReturn)
    {
        gainBar = makeBar (juce::Colour (gainFill));
        // Gain is shown in gainBox, so the bar has no popup of its own.
        gainBar->setPopupDisplayEnabled (false, false, nullptr);
        addAndMakeVisible (*gainBar);

        gainBox = std::make_unique<xTextbox>();
        gainBox->setShowUnit (false);
        gainBox->setJustification (juce::Justification::centred);
        setColourOf (*gainBox, juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        setColourOf (*gainBox, juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*gainBox);
    }

    if (isInput (channel))
    {
        auto& strip = stripChannel (channel);
        polaritySwitch = makeSwitch ("strip.polarity.normal", "strip.polarity.pressed");
        phantomSwitch = makeSwitch ("strip.phantom.normal", "strip.phantom.pressed");
        // Even channels get the left-hand pressed image and odd channels the right-hand one.
        // resized also swaps the link and polarity positions by parity.
        linkSwitch = makeSwitch ("strip.link.normal", (channel & 1) == 0 ? "strip.link.left" : "strip.link.right");

        // The strip handles the clicks (a plain one opens the input tab), so the switches only show.
        polaritySwitch->attachParam (strip.preamp->invert);
        linkSwitch->attachParam (strip.link);

        for (auto* b : { polaritySwitch.get(), phantomSwitch.get(), linkSwitch.get() })
        {
            b->addListener (this);
            addAndMakeVisible (*b);
        }

        gateThumbnail = std::make_unique<Cdyngraph> (0, 43);
        gateThumbnail->setSize (39, 32);
        addAndMakeVisible (*gateThumbnail);
        gateMeter = std::make_unique<gMeter> (6);
        addAndMakeVisible (*gateMeter);

        gateArea = std::make_unique<xButton>();
        makeTransparentArea (*gateArea);
        gateArea->attachParam (strip.gate->on);
        gateArea->addListener (this);
        addAndMakeVisible (*gateArea);
    }

    if (hasSends (channel))
    {
        for (int k = 0; k < (int) sendBars.size(); ++k)
        {
            auto& bar = sendBars[(size_t) k];
            bar = makeBar (sendColour (k));
            addAndMakeVisible (*bar);
        }

        // Only the six bus sends can be tapped as a subgroup, so only they get a switch. It starts
        // hidden and showSend shows it.
        for (int k = 0; k < busSends; ++k)
        {
            auto& button = subgroupSwitches[(size_t) k];
            button = std::make_unique<xButton>();
            button->setButtonText ("On");
            setColourOf (*button, juce::TextButton::buttonOnColourId, sendColour (k));
            setColourOf (*button, juce::TextButton::textColourOnId, sendColour (k));
            setColourOf (*button, juce::TextButton::textColourOffId, juce::Colour (0xffaaaaaa));
            addChildComponent (*button);
        }

        // Pair pans start hidden; showPair shows one only while its bus pair is linked.
        for (auto& pan : pairPans)
        {
            pan = makePanBar();
            addChildComponent (*pan);
        }
    }

    if (hasEq (channel))
    {
        eqThumbnail = makeEqThumbnail (this);
        addAndMakeVisible (*eqThumbnail);
    }

    if (mixerStripIsBusOrMain (channel))
    {
        geqThumbnail = std::make_unique<GeqGraph>();
        geqThumbnail->setChannel (channel);
        geqThumbnail->setInterceptsMouseClicks (false, false);
        addChildComponent (*geqThumbnail);
    }

    if (hasCompressor (channel))
    {
        compressorThumbnail = std::make_unique<Cdyngraph> (1, 43);
        compressorThumbnail->setSize (39, 32);
        addAndMakeVisible (*compressorThumbnail);
        compressorMeter = std::make_unique<gMeter> (5);
        addAndMakeVisible (*compressorMeter);

        compressorArea = std::make_unique<xButton>();
        makeTransparentArea (*compressorArea);
        compressorArea->attachParam (stripChannel (channel).dyn->on);
        compressorArea->addListener (this);
        addAndMakeVisible (*compressorArea);
    }

    // These areas are added after all the thumbnails. In JUCE, later children sit on top, so each
    // area covers its thumbnail and receives the clicks.
    if (hasEq (channel))
    {
        eqArea = std::make_unique<xButton>();
        makeTransparentArea (*eqArea);
        eqArea->attachParam (stripChannel (channel).eq->on);
        eqArea->addListener (this);
        addAndMakeVisible (*eqArea);

        panBar = makePanBar();
        bindPan (*panBar, stripChannel (channel).mix->pan);
        addAndMakeVisible (*panBar);
    }

    // Missing controls are skipped, so bindings holds only the controls this channel kind has.
    // refreshAll and refreshFor act on exactly this set.
    for (auto* control : std::initializer_list<BoundControl*> {
             gainBox.get(), gainBar.get(), polaritySwitch.get(), phantomSwitch.get(), linkSwitch.get(),
             gateArea.get(), compressorArea.get(), eqArea.get(), panBar.get() })
        if (control != nullptr)
            bindings.add (control);

    for (auto& bar : sendBars)
        if (bar != nullptr)
            bindings.add (bar.get());

    for (auto& button : subgroupSwitches)
        if (button != nullptr)
            bindings.add (button.get());

    for (auto& pan : pairPans)
        if (pan != nullptr)
            bindings.add (pan.get());

    setSize (stripWidth, stripHeight);

    // Binding only reads the tree, so the strip shows its state at once without writing anything.
    refresh();
}

// Removes this strip as a listener from each button it was added to; the send switches never had
// this listener.
MixerStrip::~MixerStrip()
{
    for (auto* b : std::initializer_list<juce::Button*> {
             polaritySwitch.get(), phantomSwitch.get(), linkSwitch.get(),
             gateArea.get(), compressorArea.get(), eqArea.get() })
        if (b != nullptr)
            b->removeListener (this);
}

//==============================================================================
void MixerStrip::bindGainSource()
{
    if (gainBar == nullptr)
        return;

    // The model class is read on every call, so a later call picks up a model change.
    const auto source = mixerGainSource (*mixerTree, channel, currentModelClass.load());

    // With no gain source, both controls are unbound and hidden, so they can't write to a
    // parameter bound earlier.
    if (source.gain == nullptr)
    {
        gainBar->setParam (nullptr);
        gainBox->setParam (nullptr);
        gainBar->setVisible (false);
        gainBox->setVisible (false);
    }
    else
    {
        // The accent fill marks the USB return trim, and the orange fill marks a headamp gain.
        setColourOf (*gainBar, juce::Slider::rotarySliderFillColourId, juce::Colour (source.returnTrim ? accent : gainFill));
        gainBar->setParam (source.gain);
        gainBox->setParam (source.gain);
        gainBox->setVisible (true);
    }

    if (phantomSwitch != nullptr)
    {
        // An input without a headamp has no phantom power to switch.
        phantomSwitch->attachParam (source.phantom);
        phantomSwitch->setEnabled (source.phantom != nullptr);

        // Without a headamp the switch is also forced off, so it doesn't keep showing the last
        // bound state.
        if (source.phantom == nullptr)
            phantomSwitch->setToggleState (false, juce::dontSendNotification);
    }
}

void MixerStrip::refreshSends()
{
    if (! hasSends (channel))
        return;

    for (int k = 0; k < (int) sendBars.size(); ++k)
        showSend (k);

    for (int q = 0; q < (int) pairPans.size(); ++q)
        showPair (q);
}

// Refreshes sends firstSend through lastSend, inclusive, and then every bus pair that touches
// them. It is used when a link, tap or colour changes only those sends.
void MixerStrip::refreshSendsTo (int firstSend, int lastSend)
{
    if (! hasSends (channel))
        return;

    for (int k = firstSend; k <= lastSend; ++k)
    {
        showSend (k);

        if (k < (int) sendBars.size())
            sendBars[(size_t) k]->refresh();

        if (k < (int) subgroupSwitches.size())
            subgroupSwitches[(size_t) k]->refresh();
    }

    // A bus of a pair may hide the other's bar; the pair is shown after both its sends.
    for (int q = firstSend / 2; q <= lastSend / 2 && q < (int) pairPans.size(); ++q)
    {
        showPair (q);
        pairPans[(size_t) q]->refresh();
    }
}

void MixerStrip::showSend (int k)
{
    auto& mix = *stripChannel (channel).mix;

    // The send must exist both as a bar and in the mix's sendCount; any other index does nothing.
    if (k < 0 || k >= (int) sendBars.size() || k >= mix.sendCount)
        return;

    auto* send = mix.sends[k];
    auto& bar = *sendBars[(size_t) k];
    const auto colour = sendColour (k);

    // Tap index mixerStripSubGroupTap marks a subgroup, and it is checked only on the six bus
    // sends.
    if (k < busSends && send->tap != nullptr && send->tap->getIndex() == mixerStripSubGroupTap)
    {
        // A send tapped as a subgroup has no level of its own, only its switch.
        auto& button = *subgroupSwitches[(size_t) k];
        bar.setParam (nullptr);
        bar.setVisible (false);
        // The colour is applied again because a bus colour change reaches this function through
        // refreshSendsTo.
        setColourOf (button, juce::TextButton::buttonOnColourId, colour);
        setColourOf (button, juce::TextButton::textColourOnId, colour);
        button.setParam (send->grpon);
        button.setVisible (true);
        return;
    }

    // An ordinary send binds the bar to its level. For a bus send, the subgroup switch is then
    // unbound and hidden.
    setColourOf (bar, juce::Slider::rotarySliderFillColourId, colour);
    bar.setParam (send->level);

    if (k < busSends)
    {
        subgroupSwitches[(size_t) k]->setParam (nullptr);
        subgroupSwitches[(size_t) k]->setVisible (false);
    }
}

void MixerStrip::showPair (int q)
{
    auto& pan = *pairPans[(size_t) q];

    // The link flag is read from the first bus of the pair, so pair q=1 follows bus firstBus+2 and
    // covers buses 2 and 3.
    if (mixerIsOn (stripChannel (ChannelIndex::firstBus + 2 * q).link))
    {
        // A linked bus pair is fed by one send and a pan between its two buses.
        sendBars[(size_t) (2 * q + 1)]->setVisible (false);
        subgroupSwitches[(size_t) (2 * q + 1)]->setVisible (false);
        // The pan is taken from the pair's first send (2q); the second send's bar and switch stay
        // hidden while the pair is linked.
        bindPan (pan, stripChannel (channel).mix->sends[2 * q]->pan);
    }
    else
    {
        pan.setParam (nullptr);
        pan.setVisible (false);
    }
}

void MixerStrip::showDynamicsLook (Cdyngraph& graph, const Cparam* on)
{
    // Converts the parameter to the on/off look; a null parameter counts as off.
    headControls::showDynamicsLook (graph, mixerIsOn (on));
}

void MixerStrip::showGeqColour()
{
    if (geqThumbnail == nullptr)
        return;

    // The graphic EQ bars follow the EQ on switch: orange when on, grey when off.
    geqThumbnail->setBarColour (juce::Colour (mixerIsOn (stripChannel (channel).eq->on) ? curveColour : offGrey));
    geqThumbnail->repaint();
}

bool MixerStrip::isGraphicEqShown() const
{
    // A nonzero EQ mode means the graphic EQ is shown instead of the parametric curve. Only strips
    // that have a graphic thumbnail can return true.
    return geqThumbnail != nullptr && stripChannel (channel).eq->mode != nullptr && stripChannel (channel).eq->mode->getIndex() != 0;
}

void MixerStrip::showEqMode()
{
    if (geqThumbnail == nullptr)
        return;

    // Exactly one of the two thumbnails is visible. The parametric curve is read again only when
    // it is the one shown.
    const bool graphic = isGraphicEqShown();
    showGeqColour();
    geqThumbnail->setChannel (channel);
    geqThumbnail->setVisible (graphic);
    eqThumbnail->setVisible (! graphic);

    if (! graphic)
        refreshEqThumbnail();
}

int MixerStrip::eqFlags() const
{
    auto& strip = stripChannel (channel);
    // Low cut counts only for inputs with the high-pass on. An input with hpon on and EQ off gives
    // lowCutOn alone.
    const int lowCut = isInput (channel) && mixerIsOn (strip.preamp->hpon) ? CeqCurve::lowCutOn : 0;
    return lowCut + (mixerIsOn (strip.eq->on) ? CeqCurve::eqOn : 0);
}

void MixerStrip::updateEqFlags()
{
    if (eqThumbnail == nullptr)
        return;

    eqThumbnail->curveFlags = eqFlags();
    eqThumbnail->repaint();
}

void MixerStrip::refreshEqThumbnail()
{
    if (eqThumbnail == nullptr)
        return;

    auto& strip = stripChannel (channel);

    if (isInput (channel))
        eqThumbnail->setLowCut (strip.preamp->hpf->getDisplayValue());

    auto& eq = *strip.eq;

    // The band loop stops at the lower of the tree's bandCount and Cchpeq::maxBands, and skips
    // missing bands.
    for (int b = 0; b < eq.bandCount && b < Cchpeq::maxBands; ++b)
        if (auto* band = eq.bands[b])
            eqThumbnail->setBand (channel, b, (int) band->type->getIndex(), band->f->getDisplayValue(),
                                  band->g->getDisplayValue(), band->q->getDisplayValue());

    updateEqFlags();
}

void MixerStrip::refresh()
{
    // DCA indices and a missing tree are ignored, matching the constructor's range.
    if (mixerTree == nullptr || channel >= ChannelIndex::stripCount)
        return;

    selected = localTree != nullptr && localTree->chan->selidx->getIndex() == channel;
    // The gain source is bound before bindings.refreshAll, so the gain controls refresh with their
    // new parameter.
    bindGainSource();

    if (gateThumbnail != nullptr)
    {
        showDynamicsLook (*gateThumbnail, stripChannel (channel).gate->on);
        gateThumbnail->setGateCurve (channel);
    }

    refreshSends();

    if (geqThumbnail != nullptr)
        showEqMode();
    else
        refreshEqThumbnail();

    if (compressorThumbnail != nullptr)
    {
        showDynamicsLook (*compressorThumbnail, stripChannel (channel).dyn->on);
        compressorThumbnail->setCompressorCurve (channel);
    }

    bindings.refreshAll();
    // Layout is redone because binding can hide or show subgroup switches, pans and the graphic
    // EQ.
    resized();
    repaint();
}

//==============================================================================
bool MixerStrip::handleMessage (const ChangeEntry& entry)
{
    if (mixerTree == nullptr || channel >= ChannelIndex::stripCount)
        return false;

    if (entry.kind == changeMeter)
    {
        if (entry.index != mixerStripReductionBank || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        // Inputs read their gate value at their own index and their compressor value inputCount
        // further on; for input 2 these are values[2] and values[inputCount + 2]. Buses and main
        // read their compressor value at the fixed offsets used here.
        if (isInput (channel))
        {
            gateMeter->setLevel (0, values[channel]);
            compressorMeter->setLevel (0, values[ChannelIndex::inputCount + channel]);
        }
        else if (mixerStripIsBusOrMain (channel))
        {
            compressorMeter->setLevel (0, values[channel == ChannelIndex::mainStrip ? 38 : channel + 11]);
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    const void* d = entry.data;
    auto& strip = stripChannel (channel);

    // A selection change only changes the background and frame, so a repaint is enough.
    if (localTree != nullptr && d == localTree->chan->selidx)
    {
        selected = localTree->chan->selidx->getIndex() == channel;
        repaint();
        return false;
    }

    if (hasSends (channel))
    {
        // A bus pair's link, a send's tap and a bus's colour change only how the sends to those
        // buses are shown. The program's start posts every tap and each bus's colour once more,
        // to every strip: only those sends are shown anew.
        for (int q = 0; q < 3; ++q)
        {
            // q runs over the three bus pairs, firstBus to firstBus+5.
            if (d == stripChannel (ChannelIndex::firstBus + 2 * q).link)
            {
                refreshSendsTo (2 * q, 2 * q + 1);
                repaint();
                return false;
            }
        }

        for (int k = 0; k < busSends; ++k)
        {
            if (d == strip.mix->sends[k]->tap)
            {
                refreshSendsTo (k, k);
                repaint();
                return false;
            }
        }

        // Ten colours cover the six buses and the four effect sends, matching the indices
        // sendColour takes.
        for (int k = 0; k < 10; ++k)
        {
            if (d == stripChannel (ChannelIndex::firstBus + k).config->color)
            {
                refreshSendsTo (k, k);
                return false;
            }
        }
    }

    // The bound controls show their own parameters (the gain bar's headamp arrives under the
    // headamp's number, not the strip's).
    bindings.refreshFor (entry);

    // From here on, only entries for this strip's own channel matter.
    if (entry.index != channel)
        return false;

    switch (entry.group)
    {
        case kindStripConfig:
            // A new input source can change the headamp, the gain and the phantom, so the whole
            // strip is rebound.
            if (isInput (channel) && d == strip.config->insrc)
                refresh();
            break;

        case kindPreamp:
            // The return switch decides between return trim and headamp gain, so only the gain
            // source is bound again.
            if (d == strip.preamp->rtnsw)
                bindGainSource();
            else if (isInput (channel) && (d == strip.preamp->hpf || d == strip.preamp->hpon))
                refreshEqThumbnail();
            break;

        case kindGate:
            if (gateThumbnail != nullptr)
            {
                showDynamicsLook (*gateThumbnail, strip.gate->on);
                gateThumbnail->setGateCurve (channel);
            }
            break;

        case kindDynamics:
            if (compressorThumbnail != nullptr)
            {
                showDynamicsLook (*compressorThumbnail, strip.dyn->on);
                compressorThumbnail->setCompressorCurve (channel);
            }
            break;

        case kindParametricEq:
            if (d == strip.eq->on)
            {
                refreshEqThumbnail();
                showGeqColour();
            }
            else if (d == strip.eq->mode && geqThumbnail != nullptr)
            {
                showEqMode();
                // Layout is redone after the swap between the graphic and the parametric
                // thumbnail.
                resized();
            }
            break;

        case kindEqBand:
            refreshEqThumbnail();
            break;

        case kindGraphicEq:
            if (geqThumbnail != nullptr)
                geqThumbnail->repaint();
            break;

        default:
            break;
    }

    return false;
}

//==============================================================================
void MixerStrip::buttonClicked (juce::Button* button)
{
    // Ctrl or a right click flips the clicked switch or section on and off, then returns before
    // any tab opens or the selection changes.
    const auto mods = juce::ModifierKeys::currentModifiers;
    auto* image = dynamic_cast<iButton*> (button);

    if (mods.isCtrlDown() || mods.isRightButtonDown())
    {
        // Switches the section instead of visiting it; the selection stays.
        if (image != nullptr)
            image->toggleParam();
        else if (auto* text = dynamic_cast<xButton*> (button))
            text->toggleParam();

        return;
    }

    // The polarity, phantom and link image switches all open the input tab, and each area opens
    // the tab of its own section.
    if (image != nullptr)
        openTab (inputTab);
    else if (button == gateArea.get())
        openTab (gateTab);
    else if (button == compressorArea.get())
        openTab (compressorTab);
    else if (button == eqArea.get())
        openTab (eqTab);

    // A plain click also makes this channel the selected one in the local tree.
    if (localTree != nullptr)
        localTree->chan->selidx->setIndex (channel);
}

void MixerStrip::openTab (int tab)
{
    if (auto* area = findChannelArea (*this, owner))
        area->setCurrentTab (tab);
}

//==============================================================================
void MixerStrip::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Selection is read again on every paint, so the frame matches the tree even if a selection
    // entry was missed.
    selected = localTree != nullptr && localTree->chan->selidx->getIndex() == channel;

    g.setColour (juce::Colour (selected ? 0xff3e3e3e : 0xff212121));
    // The fill is inset by one pixel. jmax keeps the size at zero or above for a strip smaller
    // than 2 x 2.
    g.fillRect (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2));

    if (selected)
    {
        g.setColour (juce::Colour (accent));
        drawPixelFrame (g, { 0, 0, w, h + 1 });
    }
}

void MixerStrip::resized()
{
    // Odd channels swap the x positions of the polarity and link switches.
    const bool odd = (channel & 1) != 0;
    PlacementTable rows {
        { gainBox.get(), 2, 1, 43, 19 },
        { gainBar.get(), 2, 19, 43, 17 },
        { polaritySwitch.get(), odd ? 31 : 2, 41, 14, 14 },
        { phantomSwitch.get(), 16, 41, 15, 14 },
        { linkSwitch.get(), odd ? 2 : 31, 41, 14, 14 },
        { gateThumbnail.get(), 2, 178, 39, 32 },
        { gateMeter.get(), 41, 178, 4, 32 },
        { gateArea.get(), 2, 178, 43, 32 },
        { eqThumbnail.get(), 2, 214, 43, 32 },
        { geqThumbnail.get(), 2, 214, 43, 32 },
        { eqArea.get(), 2, 214, 43, 32 },
        { compressorThumbnail.get(), 2, 250, 39, 32 },
        { compressorMeter.get(), 41, 250, 4, 32 },
        { compressorArea.get(), 2, 250, 43, 32 },
        { panBar.get(), 2, 286, 43, 19 },
    };

    // Send rows are 11 pixels apart from y 60, and effect sends are pushed 4 pixels further down.
    // Send 2 sits at 82, and send 6 at 60 + 66 + 4 = 130.
    for (int k = 0; k < (int) sendBars.size(); ++k)
        rows.add (sendBars[(size_t) k].get(), 2, 60 + 11 * k + (k >= busSends ? 4 : 0), 43, 12);

    for (int k = 0; k < (int) subgroupSwitches.size(); ++k)
        rows.add (subgroupSwitches[(size_t) k].get(), 2, 60 + 11 * k, 43, 11);

    // A pair pan sits in the row of the pair's second bus send, whose bar is hidden while the pair
    // is linked. Pair 0 is at 71, the row of send 1, and pair 1 is at 93, the row of send 3.
    for (int q = 0; q < (int) pairPans.size(); ++q)
        rows.add (pairPans[(size_t) q].get(), 2, 71 + 22 * q, 43, 11);

    rows.apply();
}
