/*
 * Builds the channel details page: six fixed columns (input, gate, equalizer, compressor, sends,
 * main out) between a header strip and an output strip. The constructor styles and adds every
 * control, registers them in bindings and records the placements that resized applies. setChannel
 * takes the strip from the mixer tree, hides the page for a missing strip or one from
 * firstFxSendStrip up to the main strip, then binds column by column; controls with nothing to
 * bind are hidden. handleMessage sends meter entries to the meters, header and output, and local
 * changes to handleLocal, which binds again, redraws a preview or refreshes the bindings. paint
 * draws wells and captions by strip kind and mixer model class.
 */
#include "ChannelDetails.h"

#include "ChannelInput.h"
#include "InsertPosition.h"
#include "PageLook.h"

#include "controls/StripPalette.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

namespace
{
    constexpr juce::uint32 sendGround = 0xff464646;
    constexpr juce::uint32 previewCurve = 0xfffc8000;

    // Headamp index of the aux return's own gain on old-class mixers.
    constexpr int auxHeadamp = 16;
    // A bus send at this tap shows its group switch in place of its level slider.
    constexpr int subGroupTap = 5;
    // Strips from here up to the main strip hide the page; below it, from firstBus, they count as
    // buses.
    constexpr int firstFxSendStrip = 27;

    // The wells of the columns, by their left edge.
    constexpr int columnX[6] = { 82, 201, 320, 439, 558, 677 };

    /** Binds a control, or unbinds and hides it when there is nothing to bind. */
    template <class Control>
    void bindOrHide (Control& control, Cparam* p)
    {
        // The parameter is set even when it is null, so a hidden control is left with no old
        // binding.
        control.setParam (p);

        if (p == nullptr)
            control.setVisible (false);
    }

    /** An insert box shows its position; the page runs the insert position change itself. */
    void attachOrHide (xCombobox& box, Cparam* p)
    {
        // attachParam only shows the position; comboBoxChanged runs the change through
        // runInsertPositionBox.
        box.attachParam (p);

        if (p == nullptr)
            box.setVisible (false);
    }

    int indexOf (const Cparam* p)
    {
        // A missing parameter reads as index 0, so a send without a tap never matches subGroupTap.
        return p != nullptr ? (int) p->getIndex() : 0;
    }

    bool channelDetailsIsOn (const Cparam* p)
    {
        // On means index 1; a missing parameter reads as off.
        return p != nullptr && p->getIndex() == 1;
    }

    void fillBox (juce::ComboBox& box, InsertBox kind)
    {
        int count = 0;
        const auto* items = insertBoxItems (kind, count);

        // Item i gets ID i + 1, since JUCE keeps ID 0 for no selection.
        for (int i = 0; i < count; ++i)
            box.addItem (items[i], i + 1);
    }

    Cheadamp* headamp (int index)
    {
        // Any index outside 0-23, or a missing tree, gives null, which hides the gain fader and
        // phantom switch bound from it.
        return mixerTree != nullptr && index >= 0 && index < 24 ? mixerTree->headamps[index] : nullptr;
    }

    void setImages (iButton& button, const char* normal, const char* down)
    {
        button.setImages (Images::get (normal), Images::get (down));
    }
}

const char* const ChannelDetails::columnTitles[6] = {
    "Channel Input", "Noise Gate", "Equalizer", "Compressor", "Aux Bus Sends", "Main Out"
};

bool ChannelDetails::isLeftOfPair (int c) noexcept
{
    // Buses start at an odd strip index; their pairs go by the bus number.
    return c >= ChannelIndex::firstBus ? ((c - ChannelIndex::firstBus) & 1) == 0 : (c & 1) == 0;
}

ChannelDetails::ChannelDetails (juce::Component* ownerComponent)
    : header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    setImages (returnSwitch, "input.usb.normal", "input.usb.down");
    setImages (phantomSwitch, "input.phantom.normal", "input.phantom.down");
    setImages (polaritySwitch, "input.polarity.normal", "input.polarity.down");
    setImages (linkSwitch, "input.linkLeft.normal", "input.linkLeft.down");
    setImages (insertSwitch, "input.insert.normal", "input.insert.down");
    setImages (lowCutSwitch, "input.lowCut.normal", "input.lowCut.down");
    setImages (mainSwitch, "output.lr.normal", "output.lr.down");

    for (auto& s : groupSwitches)
        setImages (s, "sends.group.normal", "sends.group.down");

    for (auto* fader : { &gainFader, &trimFader, &lowCutFader })
        pagelook::styleFader (*fader);

    // Send names count from 1, so send 0 is named "1".
    for (int i = 0; i < busSendCount; ++i)
        busSends[(size_t) i].setName (juce::String (i + 1));

    for (int j = 0; j < fxSendCount; ++j)
        fxSends[(size_t) j].setName (juce::String (j + 1));

    // Bus sends start in the fader colour, effect sends in the ground colour, until a strip
    // colours them with their destinations.
    for (auto& s : busSends)
    {
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (sendGround));
        s.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (pagelook::faderFill));
    }

    for (auto& s : fxSends)
    {
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (sendGround));
        s.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (sendGround));
    }

    pagelook::stylePanBar (panBar, this);

    for (auto& pan : linkPans)
        pagelook::stylePanBar (pan, this);

    pagelook::styleValueBox (panBox);
    panBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff111111));

    // The input and bus box lists halves, the main strip's box lists units; the two share one
    // place, and bindInputColumn leaves at most one of them visible.
    fillBox (insertBox, InsertBox::halves);
    fillBox (mainInsertBox, InsertBox::units);

    for (auto* box : { &insertBox, &mainInsertBox })
    {
        pagelook::styleComboBox (*box);
        box->addListener (this);
    }

    gateMeter.showLabels = true;
    compressorMeter.showLabels = true;

    const auto curve = juce::Colour (previewCurve);

    // Both preview curves get the same colour, filled at half alpha.
    for (int k = 0; k < 2; ++k)
    {
        eqPreview.setLineColour (k, curve);
        eqPreview.setFillColour (k, curve.withAlpha (0.5f));
    }

    // Scales go in before their faders, so a fader lies over its scale.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &returnSwitch, &phantomSwitch, &polaritySwitch, &linkSwitch, &insertSwitch, &insertBox, &mainInsertBox,
             &gainScale, &trimScale, &lowCutScale, &gainFader, &trimFader, &lowCutFader,
             &gatePreview, &gateOn, &gateThreshold, &gateMeter, &eqPreview, &eqOn, &lowCutSwitch,
             &compressorPreview, &compressorOn, &compressorThreshold, &compressorMeter,
             &mainSwitch, &panBox, &panBar, &header, &output })
        addAndMakeVisible (c);

    for (int i = 0; i < busSendCount; ++i)
    {
        addAndMakeVisible (busSends[(size_t) i]);
        addAndMakeVisible (groupSwitches[(size_t) i]);
    }

    // Link pans start hidden; bindSends binds one only for a linked bus pair and hides it
    // otherwise.
    for (auto& pan : linkPans)
        addChildComponent (pan);

    for (auto& s : fxSends)
        addAndMakeVisible (s);

    groups.addTo (*this);

    // Every bound control is listed so handleLocal can refresh it through refreshFor.
    bindings.add ({ &returnSwitch, &phantomSwitch, &polaritySwitch, &linkSwitch, &insertSwitch, &lowCutSwitch,
                    &mainSwitch, &insertBox, &mainInsertBox, &gainFader, &trimFader, &lowCutFader,
                    &gateOn, &eqOn, &compressorOn, &panBox, &panBar });

    for (auto& s : busSends)      bindings.add (&s);
    for (auto& s : groupSwitches) bindings.add (&s);
    for (auto& s : linkPans)      bindings.add (&s);
    for (auto& s : fxSends)       bindings.add (&s);

    // Page coordinates; the insert switch's row also holds both insert boxes at the same bounds.
    placements = {
        { &returnSwitch, 155, 28, 24, 24 },
        { &phantomSwitch, 98, 53, 24, 24 },
        { &polaritySwitch, 98, 80, 24, 24 },
        { &linkSwitch, 98, 107, 24, 24 },
        { &insertSwitch, 98, 134, 24, 24 },
        { &insertBox, 125, 134, 68, 24 },
        { &mainInsertBox, 125, 134, 68, 24 },
        { &gainScale, 82, 164, 42, 106 },
        { &gainFader, 94, 160, 32, 114 },
        { &trimScale, 154, 164, 42, 106 },
        { &trimFader, 152, 160, 32, 114 },
        { &gatePreview, 209, 30, 100, 100 },
        { &gateOn, 218, 134, 82, 24 },
        { &gateThreshold, 208, 160, 42, 114 },
        { &gateMeter, 268, 169, 42, 102 },
        { &eqPreview, 328, 30, 100, 73 },
        { &eqOn, 337, 107, 82, 24 },
        { &lowCutSwitch, 344, 134, 24, 24 },
        { &lowCutScale, 340, 164, 60, 106 },
        { &lowCutFader, 340, 160, 32, 114 },
        { &compressorPreview, 447, 30, 100, 100 },
        { &compressorOn, 456, 134, 82, 24 },
        { &compressorThreshold, 444, 160, 42, 114 },
        { &compressorMeter, 504, 169, 42, 102 },
        { &mainSwitch, 688, 28, 24, 24 },
        { &panBox, 714, 86, 43, 19 },
        { &panBar, 694, 110, 86, 32 },
        { &groups.automixButtons[0], 704, 170, 20, 20 },
        { &groups.automixButtons[1], 744, 170, 20, 20 },
        { &header, 1, 1, 80, 331 },
        { &output, 801, 1, 80, 331 },
    };

    for (int i = 0; i < busSendCount; ++i)
    {
        // Rows are 25 px apart: bus send 3 sits at y 101, its group switch over the slider's
        // middle, where the switch shows when the slider is hidden for a sub-group tap.
        placements.add (&busSends[(size_t) i], 560, 26 + 25 * i, 110, 24);
        placements.add (&groupSwitches[(size_t) i], 603, 26 + 25 * i, 24, 24);
    }

    for (int k = 0; k < linkPanCount; ++k)
        placements.add (&linkPans[(size_t) k], 569, 50 + 50 * k, 92, 22);

    // Effect sends start below the bus sends, at y 194.
    for (int j = 0; j < fxSendCount; ++j)
        placements.add (&fxSends[(size_t) j], 560, 194 + 25 * j, 110, 24);

    for (int i = 0; i < groupCount; ++i)
    {
        // DCA and mute buttons go in columns 26 px apart from x 684.
        placements.add (&groups.dcaButtons[(size_t) i], 684 + 26 * i, 220, 20, 20);
        placements.add (&groups.muteButtons[(size_t) i], 684 + 26 * i, 270, 22, 22);
    }

    // Going from zero size to the page size triggers resized, which applies the placements.
    setSize (pageWidth, pageHeight);
}

ChannelDetails::~ChannelDetails()
{
    // Undoes the listeners added in the constructor.
    insertBox.removeListener (this);
    mainInsertBox.removeListener (this);
}

Cchannel* ChannelDetails::strip() const
{
    // Null when the tree is missing or the channel is out of range, and every binding step depends
    // on that.
    return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
}

bool ChannelDetails::isOldClass() const noexcept
{
    // Model classes 0 and 1 count as old; they bring the return switch, the USB trim and the aux
    // return's gain.
    return currentModelClass.load() < 2;
}

//==============================================================================
void ChannelDetails::setChannel (int c)
{
    // The channel and the groups are updated even when the page then hides.
    channel = c;
    groups.setChannel (c);
    auto* s = strip();

    // A missing strip or an effect-send strip (firstFxSendStrip up to the main strip) hides the
    // page.
    if (s == nullptr || (c >= firstFxSendStrip && c < ChannelIndex::mainStrip))
    {
        setVisible (false);
        repaint();
        return;
    }

    setVisible (true);
    header.setChannel (c);
    output.setChannel (c);

    bindInputColumn();
    bindDynamics();
    bindSends();

    const bool mainStrip = c == ChannelIndex::mainStrip;
    // The main strip has no switch to the main stereo bus.
    bindOrHide (mainSwitch, mainStrip ? nullptr : s->mix->lr);
    panBox.setParam (s->mix->pan);
    panBar.setParam (s->mix->pan);

    showGroupButtons();
    setEqPreview();
    repaint();
}

void ChannelDetails::bindGainBySource()
{
    auto* s = strip();

    if (s == nullptr)
        return;

    if (isInputChannel())
    {
        // An input without an insrc parameter reads as source -1, which headampFor and
        // gainScaleTypeFor receive as given.
        const int source = s->config->insrc != nullptr ? (int) s->config->insrc->getIndex() : -1;
        const int modelClass = currentModelClass.load();
        auto* amp = headamp (ChannelInput::headampFor (source, modelClass));
        gainScale.setType (ChannelInput::gainScaleTypeFor (source, modelClass));
        // The phantom switch, gain fader and gain scale all follow the headamp, so a source with
        // no headamp hides all three.
        bindOrHide (phantomSwitch, amp != nullptr ? amp->phantom : nullptr);
        bindOrHide (gainFader, amp != nullptr ? amp->gain : nullptr);
        gainScale.setVisible (amp != nullptr);
    }
    else
    {
        // The aux return's own input gain, on the mixers that have one.
        auto* amp = channel == ChannelIndex::auxReturn && isOldClass() ? headamp (auxHeadamp) : nullptr;
        // Scale type 1 for every non-input strip, whether or not a gain is bound.
        gainScale.setType (1);
        bindOrHide (phantomSwitch, nullptr);
        bindOrHide (gainFader, amp != nullptr ? amp->gain : nullptr);
        gainScale.setVisible (amp != nullptr);
    }

    gainScale.repaint();
    repaint();
}

void ChannelDetails::bindInputColumn()
{
    auto* s = strip();
    const bool input = isInputChannel();
    const bool ret = isReturn();
    const bool bus = channel >= ChannelIndex::firstBus && channel < firstFxSendStrip;
    const bool mainStrip = channel == ChannelIndex::mainStrip;
    const bool oldClass = isOldClass();
    auto* preamp = s->preamp;

    // The return switch and the trim exist only on old-class mixers, for inputs and returns that
    // have a preamp.
    bindOrHide (returnSwitch, (input || ret) && oldClass && preamp != nullptr ? preamp->rtnsw : nullptr);
    bindOrHide (polaritySwitch, input ? preamp->invert : nullptr);
    bindOrHide (linkSwitch, input || bus ? s->link : nullptr);

    // A left strip of a pair gets the left link images, a right strip the right ones.
    const bool left = isLeftOfPair (channel);
    setImages (linkSwitch, left ? "input.linkLeft.normal" : "input.linkRight.normal",
               left ? "input.linkLeft.down" : "input.linkRight.down");
    linkSwitch.setBounds (98, 107, 24, 24);

    // Every strip but a return has an insert switch; the halves box serves inputs and buses, the
    // units box the main strip, and other strips hide both.
    bindOrHide (insertSwitch, ret ? nullptr : s->insert->on);
    attachOrHide (insertBox, input || bus ? s->insert->sel : nullptr);
    attachOrHide (mainInsertBox, mainStrip ? s->insert->sel : nullptr);

    bindGainBySource();
    bindOrHide (trimFader, (input || ret) && oldClass && preamp != nullptr ? preamp->rtntrim : nullptr);
    // The trim scale follows the trim fader, so it must come after the fader is bound or hidden.
    trimScale.setVisible (trimFader.isVisible());

    bindOrHide (lowCutSwitch, input ? preamp->hpon : nullptr);
    bindOrHide (lowCutFader, input ? preamp->hpf : nullptr);
    lowCutScale.setVisible (input);
}

void ChannelDetails::bindDynamics()
{
    auto* s = strip();
    const bool input = isInputChannel();
    // The gate belongs to inputs only; the compressor to inputs, buses and the main strip.
    const bool compressor = input || isBusOrMain();

    gateOn.setParam (input ? s->gate->on : nullptr);
    gateOn.setVisible (input);
    gatePreview.setVisible (input);
    gateMeter.setVisible (input);
    gateThreshold.setVisible (input);

    // Thresholds are bound only while shown; a hidden one keeps its earlier parameter.
    if (input)
    {
        gateThreshold.setParam (s->gate->thr);
        gatePreview.setGateCurve (channel);
    }

    compressorOn.setParam (compressor ? s->dyn->on : nullptr);
    compressorOn.setVisible (compressor);
    compressorPreview.setVisible (compressor);
    compressorMeter.setVisible (compressor);
    compressorThreshold.setVisible (compressor);

    if (compressor)
    {
        compressorThreshold.setParam (s->dyn->thr);
        compressorPreview.setCompressorCurve (channel);
    }

    eqOn.setParam (s->eq != nullptr ? s->eq->on : nullptr);

    // Meters are cleared so levels of the last channel do not stay on screen.
    gateMeter.reset();
    compressorMeter.reset();
    gateThreshold.resetMeters();
    compressorThreshold.resetMeters();
}

void ChannelDetails::bindSends()
{
    auto* s = strip();
    // Sends are shown only for strips below firstBus that have at least busSendCount + fxSendCount
    // sends; any other strip hides them all.
    const bool withSends = channel >= 0 && channel < ChannelIndex::firstBus && s->mix->sendCount >= busSendCount + fxSendCount;

    for (int i = 0; i < busSendCount + fxSendCount; ++i)
    {
        // One loop covers both sets: i below busSendCount is bus send i, the rest are effect send
        // i - busSendCount.
        auto& slider = i < busSendCount ? busSends[(size_t) i] : fxSends[(size_t) (i - busSendCount)];
        auto* send = withSends ? s->mix->sends[i] : nullptr;

        if (send == nullptr)
        {
            bindOrHide (slider, nullptr);

            if (i < busSendCount)
                bindOrHide (groupSwitches[(size_t) i], nullptr);

            continue;
        }

        const int tap = indexOf (send->tap);

        // A sub-group tap binds the group switch to grpon and hides the level slider.
        if (i < busSendCount && tap == subGroupTap)
        {
            bindOrHide (slider, nullptr);
            bindOrHide (groupSwitches[(size_t) i], send->grpon);
            continue;
        }

        // The level shows in the colour of the strip the send feeds.
        auto* destination = mixerTree->channels[ChannelIndex::firstBus + i];
        // Send i takes the colour of strip firstBus + i, and for effect sends i runs on past the
        // bus sends; a missing destination uses colour 0.
        const int colour = destination != nullptr ? indexOf (destination->config->color) : 0;
        slider.setColour (juce::Slider::rotarySliderFillColourId, stripPaletteColour (colour));
        slider.setParam (send->level);

        if (i < busSendCount)
            bindOrHide (groupSwitches[(size_t) i], nullptr);
    }

    // Pair k covers sends 2k and 2k + 1 (k = 1 gives sends 2 and 3): when bus 2k is linked and
    // send 2k has a pan, the second send and its switch hide and the pan shows.
    for (int k = 0; k < linkPanCount; ++k)
    {
        auto& pan = linkPans[(size_t) k];
        auto* pairBus = mixerTree->channels[ChannelIndex::firstBus + 2 * k];
        auto* first = withSends ? s->mix->sends[2 * k] : nullptr;

        if (first != nullptr && pairBus != nullptr && channelDetailsIsOn (pairBus->link) && first->pan != nullptr)
        {
            bindOrHide (busSends[(size_t) (2 * k + 1)], nullptr);
            bindOrHide (groupSwitches[(size_t) (2 * k + 1)], nullptr);
            pan.setParam (first->pan);
        }
        else
        {
            bindOrHide (pan, nullptr);
        }
    }
}

void ChannelDetails::showGroupButtons()
{
    const bool input = isInputChannel();
    // Group buttons are shown for every strip below the main strip, and automix buttons for inputs
    // only.
    const bool withGroups = channel < ChannelIndex::mainStrip;

    groups.setAutomixVisible (input);
    groups.setGroupsVisible (withGroups);

    // Every DCA button is coloured, whether or not the groups are visible.
    for (int i = 0; i < groupCount; ++i)
        groups.colourDca (i);

    // The buttons show what the tree holds; nothing is written, so selecting a channel sends
    // nothing to the mixer.
    if (input)
        groups.showAutomixGroup();

    if (withGroups)
    {
        groups.showDcas();
        groups.showMutes();
    }
}

void ChannelDetails::setEqPreview()
{
    auto* s = strip();

    if (s == nullptr || s->eq == nullptr)
        return;

    eqPreview.setBandCount (0);
    // Only the strip's own bands are set from the tree here; the rest are filled below.
    const int bands = s->eq->bandCount;

    for (int b = 0; b < bands; ++b)
    {
        auto* band = s->eq->bands[b];
        eqPreview.setBand (channel, b, indexOf (band->type), band->f->getDisplayValue(), band->g->getDisplayValue(),
                           band->q->getDisplayValue());
    }

    const bool input = isInputChannel();

    // Four-band strips clear the sections of bands 5 and 6 (a flat peak); inputs put their low
    // cut there.
    constexpr int peakType = 2;

    if (input)
        eqPreview.setLowCut (s->preamp->hpf->getDisplayValue());
    else
        for (int b = bands; b < Cchpeq::maxBands; ++b)
            eqPreview.setBand (channel, b, peakType, 1000.0f, 0.0f, 2.0f);

    // Bit 0 is the EQ on state and bit 1, for inputs only, the low cut: with on and off indices 1
    // and 0, EQ on and low cut off give 1 + 0 = 3 only when both are on.
    eqPreview.curveFlags = indexOf (s->eq->on) + (input ? 2 * indexOf (s->preamp->hpon) : 0);
    eqPreview.repaint();
}

//==============================================================================
bool ChannelDetails::handleMessage (const ChangeEntry& entry)
{
    // Every path returns false, whether or not the entry was used.
    if (! isVisible() || strip() == nullptr)
        return false;

    if (entry.kind == changeMeter)
    {
        // Only meter entries of group 1, index 0, carrying data are read.
        if (entry.group != 1 || entry.index != 0 || entry.data == nullptr)
            return false;

        // Positions 2 and 6 feed the gate meter and threshold, 3 and 7 the compressor's; the
        // header and output read the same array.
        const auto* values = static_cast<const MeterValue*> (entry.data);

        if (isInputChannel())
        {
            gateMeter.setLevel (0, values[2]);
            gateThreshold.setLevel (0, values[6]);
        }

        if (isInputChannel() || isBusOrMain())
        {
            compressorMeter.setLevel (0, values[3]);
            compressorThreshold.setLevel (0, values[7]);
        }

        header.setLevels (values);
        output.setLevels (values);
        return false;
    }

    if (entry.kind == changeLocal)
        handleLocal (entry);

    return false;
}

bool ChannelDetails::handleLocal (const ChangeEntry& entry)
{
    auto* s = strip();
    const auto* q = entry.data;

    // A new input source can move the gain to another headamp, so the gain column is bound again.
    if (isInputChannel() && q == s->config->insrc)
    {
        bindGainBySource();
        return true;
    }

    // The EQ switch and the low-cut switch change curveFlags, so the whole page is bound again.
    if (eqOn.isBoundTo (q) || lowCutSwitch.isBoundTo (q))
    {
        setChannel (channel);
        return true;
    }

    if (groups.handleChange (entry))
        return true;

    // The bindings are refreshed before the preview checks, so a branch that returns early still
    // leaves the controls up to date; this result is returned when no branch matches.
    const bool refreshed = bindings.refreshFor (entry);

    // A new low-cut frequency moves only the low-cut part of the preview.
    if (lowCutFader.isBoundTo (q))
    {
        eqPreview.setLowCut (s->preamp->hpf->getDisplayValue());
        eqPreview.repaint();
        return true;
    }

    if (isInputChannel() && (q == s->gate->on || q == s->gate->mode || q == s->gate->thr || q == s->gate->range))
    {
        gatePreview.setGateCurve (channel);

        // The threshold fader is refreshed here when its own parameter is the one that changed.
        if (q == gateThreshold.getParam())
            gateThreshold.refresh();

        return true;
    }

    if ((isInputChannel() || isBusOrMain())
        && (q == s->dyn->on || q == s->dyn->mode || q == s->dyn->thr || q == s->dyn->ratio || q == s->dyn->knee))
    {
        compressorPreview.setCompressorCurve (channel);

        if (q == compressorThreshold.getParam())
            compressorThreshold.refresh();

        return true;
    }

    // Band changes are matched by their group and by the channel in the entry index before the
    // band parameters are compared.
    if (entry.group == kindEqBand && entry.index == channel && s->eq != nullptr)
    {
        for (int b = 0; b < s->eq->bandCount; ++b)
        {
            auto* band = s->eq->bands[b];

            if (q == band->type || q == band->f || q == band->g || q == band->q)
            {
                setEqPreview();
                return true;
            }
        }
    }

    return refreshed;
}

void ChannelDetails::comboBoxChanged (juce::ComboBox* box)
{
    // A hidden box ignores changes, so only the box that matches the strip kind runs an insert
    // move.
    if (box == &insertBox && insertBox.isVisible())
        runInsertPositionBox (insertBox, insertBox.getParam(), channel, InsertBox::halves);
    else if (box == &mainInsertBox && mainInsertBox.isVisible())
        runInsertPositionBox (mainInsertBox, mainInsertBox.getParam(), channel, InsertBox::units);
}

void ChannelDetails::resized()
{
    // Every control is positioned from the list built in the constructor.
    placements.apply();
}

//==============================================================================
void ChannelDetails::paint (juce::Graphics& g)
{
    const bool input = isInputChannel();
    const bool ret = isReturn();
    const bool busOrMain = isBusOrMain();
    const bool bus = busOrMain && channel != ChannelIndex::mainStrip;
    const bool mainStrip = channel == ChannelIndex::mainStrip;
    const bool oldClass = isOldClass();
    const bool withSends = channel >= 0 && channel < ChannelIndex::firstBus;

    g.fillAll (juce::Colour (pagelook::pageColour));

    // The wells of the columns this kind of strip has.
    const bool shown[6] = {
        input || (ret && oldClass) || busOrMain,
        input,
        true,
        input || busOrMain,
        input || ret,
        true,
    };

    g.setColour (juce::Colour (pagelook::wellColour));

    // Each shown column gets a well 116 px wide, 3 px in from the top and bottom.
    for (int k = 0; k < 6; ++k)
        if (shown[k])
            g.fillRect (columnX[k], 3, 116, getHeight() - 6);

    // The 0 dB place of the send sliders.
    g.setColour (juce::Colour (pagelook::textColour));

    // A 1 px mark at x 637 for each visible bus send.
    for (int i = 0; i < busSendCount; ++i)
        if (busSends[(size_t) i].isVisible())
            g.fillRect (637, 26 + 25 * i, 1, 24);

    // One mark spans all effect-send rows, drawn when the first effect send is visible.
    if (fxSends[0].isVisible())
        g.fillRect (637, 193, 1, 101);

    g.setColour (juce::Colour (pagelook::frameColour));

    // Frames around the gate, compressor and equalizer previews, the last one for every strip.
    if (input)
        g.drawRect (207, 28, 104, 104, 1);

    if (input || busOrMain)
        g.drawRect (445, 28, 104, 104, 1);

    g.drawRect (326, 28, 104, 77, 1);

    using pagelook::Caption;
    using J = juce::Justification;

    // Each column title takes its column's shown flag as its last field.
    for (int k = 0; k < 6; ++k)
        pagelook::drawCaption (g, { columnTitles[k], { columnX[k], 6, 116, 18 }, true, J::centred, shown[k] });

    // Panorama and Balance share a place and their flags exclude each other, so the main strip
    // shows Balance and every other strip Panorama.
    const Caption captions[] = {
        { "Effect Sends", { 558, 176, 116, 18 }, true, J::centred, withSends },
        { "Auto Mix", { 677, 150, 116, 18 }, true, J::centred, true },
        { "DCA Groups", { 677, 200, 116, 18 }, true, J::centred, true },
        { "Mute Groups", { 677, 250, 116, 18 }, true, J::centred, true },
        { "Return", { 95, 31, 95, 18 }, false, J::centredLeft, withSends && oldClass },
        { "Phantom", { 95, 58, 95, 18 }, false, J::centredRight, input && phantomSwitch.isVisible() },
        { "Polarity", { 95, 85, 95, 18 }, false, J::centredRight, input },
        { "StereoLink", { 95, 112, 95, 18 }, false, J::centredRight, input || bus },
        { "Threshold", { 204, 274, 60, 18 }, false, J::centred, input },
        { "GR", { 277, 274, 30, 18 }, false, J::centred, input },
        { "Low Cut", { 333, 139, 95, 18 }, false, J::centredRight, input },
        { "Frequency", { 342, 274, 80, 18 }, false, J::centred, input },
        { "Mic Gain", { 85, 274, 56, 18 }, false, J::centredLeft, input },
        { "Gain", { 85, 274, 50, 18 }, false, J::centred, channel == ChannelIndex::auxReturn && oldClass },
        { "USB Trim", { 140, 274, 56, 18 }, false, J::centred, withSends && oldClass },
        { "Threshold", { 442, 274, 60, 18 }, false, J::centred, input || busOrMain },
        { "GR", { 513, 274, 30, 18 }, false, J::centred, input || busOrMain },
        { "Main Stereo", { 699, 33, 84, 18 }, false, J::centredRight, ! mainStrip },
        { "Panorama", { 677, 64, 116, 18 }, false, J::centred, ! mainStrip },
        { "Balance", { 677, 64, 116, 18 }, false, J::centred, mainStrip },
    };

    pagelook::drawCaptions (g, captions);
}
