/*
 * Runs the parametric EQ page for the selected channel. The page shows a column per band with a
 * type list, gain, frequency and Q boxes, a select button and an on switch, plus a response curve,
 * an optional analyser overlay and, for inputs, the preamp low cut. setChannel binds the columns
 * to the strip's bands: four below firstBus and six from there on. refresh rebuilds visibility,
 * band names, the curve and the switch states. handleMessage follows band, low-cut, selection and
 * analyser-setting changes, and copies analyser bank 4 into the shared buffer that the overlay
 * reads. A band switch silences a band by parking its gain in the local cheqgain store until it is
 * switched back on.
 */
#include "ChannelPeq.h"

#include "PageLook.h"

#include "controls/WindowFunctions.h"
#include "link/OscSub.h"
#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"
#include "model/settings/BuiltinPresets.h"
#include "resources/Images.h"
#include "views/parts/AnalyserSource.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// This buffer holds analyser readings at file scope: handleMessage fills it, and the overlay's
// data source reads it. It is reset to noReading when the page is built and on every refresh.
MeterValue peqRtaBuffer[CrtaCurve::bandCount];

namespace
{
    struct Band
    {
        const char* name;
        juce::uint32 colour;
    };

    // These names and colours are indexed by band. They also colour the curve handles and the
    // selected band's sliders.
    const Band peqBands[ChannelPeq::maxBands] = {
        { "Low", 0xff00ccc9 }, { "Low2", 0xff23727f }, { "LoMid", 0xffec008c },
        { "HiMid", 0xffffa800 }, { "High2", 0xff39b54a }, { "High", 0xffed1c24 },
    };

    // Buttons 1-3 name the middle bands by the band count; 0, 4 and 5 keep their names.
    const char* const fourBandNames[] = { "LoMid", "HiMid", "High" };
    // With six bands, buttons 1-3 read Low2, LoMid and HiMid; with four bands they read LoMid,
    // HiMid and High. Buttons 4 and 5 keep High2 and High.
    const char* const sixBandNames[] = { "Low2", "LoMid", "HiMid" };

    // List item IDs are the type index + 1, because a JUCE combo box cannot use ID 0; LCut (type
    // 0) is therefore ID 1.
    const char* const typeNames[] = { "LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" };
    const char* const channelPeqModeLabels[] = { "PEQ", "GEQ", "FEQ" };

    // Strips from 21 up get six bands and the mode selector; strips below get four bands.
    constexpr int firstBus = 21;
    constexpr int lowCutType = 0;
    constexpr int highCutType = 5;
    constexpr int analyserBank = 4;
    constexpr int analyserRangeDb = 35;
    // This value marks a band of the analyser buffer that has no reading yet.
    constexpr MeterValue noReading = -32768;

    constexpr juce::uint32 channelPeqCurveOrange = 0xfffc8000;
    constexpr juce::uint32 lowCutHandleColour = 0xffa6f3f7;
    constexpr juce::uint32 selectedText = 0xff42f2e8;
    constexpr juce::uint32 plainText = 0xffededed;

    // For example, band 0's column starts at x 220, band 3's at 466 and band 5's at 630.
    constexpr int channelPeqColumnX (int band) { return 220 + 82 * band; }

    /** Gains move in quarter-dB steps: anything nearer 0 than half a step is 0 dB. */
    bool isZeroGain (const Cparam& gain) { return std::abs (gain.getDisplayValue()) < 0.125f; }

    // A null parameter counts as off.
    bool channelPeqIsOn (const Cparam* p) { return p != nullptr && p->getIndex() != 0; }

    // These are shortcuts into the local tree's analyser view and channel node.
    Crtasetup& analyserView() { return *localTree->rta; }
    Cchannode& chanNode() { return *localTree->chan; }
}

//==============================================================================
ChannelPeq::ChannelPeq (juce::Component* ownerComponent)
    : modeSelector (true, channelPeqModeLabels, 3, 19, juce::Colour (pagelook::textColour)),
      header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    const auto lowCutOff = Images::get ("input.lowCut.normal");
    const auto lowCutOn = Images::get ("input.lowCut.down");
    const auto bandOff = Images::get ("peq.band.normal");
    const auto bandOn = Images::get ("peq.band.down");

    // The values are bare numbers: the page writes the units beside them.
    pagelook::styleValueBox (lowCutBox);
    lowCutBox.setShowUnit (false);
    addAndMakeVisible (lowCutBox);

    for (auto& box : valueBoxes)
    {
        box = std::make_unique<xTextbox>();
        pagelook::styleValueBox (*box);
        box->setShowUnit (false);
        addAndMakeVisible (*box);
    }

    for (auto& list : typeLists)
    {
        list = std::make_unique<xCombobox>();
        pagelook::styleComboBox (*list);

        for (int i = 0; i < (int) std::size (typeNames); ++i)
            list->addItem (typeNames[i], i + 1);

        addAndMakeVisible (*list);
    }

    rtaSwitch.setButtonText ("RTA");

    // The analyser controls are bound at construction only when the local tree already exists.
    if (localTree != nullptr)
    {
        rtaSwitch.setParam (analyserView().oneq);
        preBox.setParam (analyserView().preeq);
        specBox.setParam (analyserView().modeeq);
    }

    for (juce::Component* c : std::initializer_list<juce::Component*> { &rtaSwitch, &preBox, &specBox })
        addAndMakeVisible (c);

    eqSwitch.setButtonText ("EQ");
    resetButton.setButtonText ("RESET");
    resetButton.addListener (this);
    addAndMakeVisible (eqSwitch);
    addAndMakeVisible (resetButton);

    lowCutSwitch.setImages (lowCutOff, lowCutOn);
    lowCutSwitch.setSize (lowCutSwitch.imageWidth, lowCutSwitch.imageHeight);
    addAndMakeVisible (lowCutSwitch);

    for (int n = 0; n < maxBands; ++n)
    {
        auto& button = bandButtons[(size_t) n];
        button = std::make_unique<xButton> (peqBands[n].name, juce::Colour (peqBands[n].colour));
        button->setButtonText (peqBands[n].name);
        // The band select buttons share radio group 2, so selecting one deselects the others.
        button->setRadioGroupId (2);
        button->addListener (this);
        addAndMakeVisible (*button);

        // The page decides a switch's state from the band's gain: a click must not toggle it.
        auto& bandSwitch = bandSwitches[(size_t) n];
        bandSwitch = std::make_unique<iButton>();
        bandSwitch->setImages (bandOff, bandOn);
        bandSwitch->setClickingTogglesState (false);
        bandSwitch->addListener (this);
        addAndMakeVisible (*bandSwitch);
    }

    // Each band's handle on the curve takes the band's colour; both curve lines use the same
    // orange.
    for (int n = 0; n < maxBands; ++n)
        response.setBandColour (n, juce::Colour (peqBands[n].colour));

    for (int curve = 0; curve < 2; ++curve)
    {
        response.setLineColour (curve, juce::Colour (channelPeqCurveOrange));
        response.setFillColour (curve, juce::Colour (channelPeqCurveOrange).withAlpha (0.5f));
    }

    // The analyser lies under the curve; the curve's handles take the mouse.
    addChildComponent (response);
    addChildComponent (analyser);
    analyser.setInterceptsMouseClicks (false, false);

    for (auto& slider : sliders)
    {
        // The three sliders edit the selected band's gain, frequency and Q; selectBand rebinds
        // them.
        slider = std::make_unique<xFader> (1);
        slider->setSliderStyle (juce::Slider::LinearBar);
        slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (pagelook::frameColour));
        addAndMakeVisible (*slider);
    }

    addAndMakeVisible (header);
    addAndMakeVisible (output);
    addAndMakeVisible (modeSelector);

    std::fill (std::begin (peqRtaBuffer), std::end (peqRtaBuffer), noReading);
    setSize (pageWidth, pageHeight);
}

ChannelPeq::~ChannelPeq()
{
    // The destructor removes the listeners that the constructor added to the reset, band and
    // switch buttons.
    resetButton.removeListener (this);

    for (int n = 0; n < maxBands; ++n)
    {
        bandButtons[(size_t) n]->removeListener (this);
        bandSwitches[(size_t) n]->removeListener (this);
    }
}

//==============================================================================
Cchannel* ChannelPeq::strip() const
{
    return mixerTree != nullptr && juce::isPositiveAndBelow (channel, (int) ChannelIndex::stripCount) ? mixerTree->channels[channel] : nullptr;
}

bool ChannelPeq::hasEq() const
{
    auto* s = strip();
    return s != nullptr && s->eq != nullptr;
}

int ChannelPeq::bandOf (const void* p) const
{
    // This assumes the strip and its EQ exist; handleMessage calls it only after checking hasEq.
    auto* eq = strip()->eq;

    // Only shown bands that the EQ actually has are searched. Any other parameter, such as the low
    // cut, gives -1.
    for (int n = 0; n < bandCount && n < eq->bandCount; ++n)
    {
        const auto& band = *eq->bands[n];

        // A match on any of the band's four parameters names the band.
        for (const Cparam* q : { band.type, band.f, band.g, band.q })
            if (q == p)
                return n;
    }

    return -1;
}

//==============================================================================
void ChannelPeq::setChannel (int c)
{
    channel = c;

    if (! hasEq())
    {
        setVisible (false);
        repaint();
        return;
    }

    setVisible (true);
    header.setChannel (channel);
    output.setChannel (channel);

    auto& s = *strip();

    if (channel < firstBus)
    {
        bandCount = 4;
        modeSelector.setParam (nullptr);
        modeSelector.setVisible (false);

        if (isInput())
        {
            lowCutBox.setParam (s.preamp->hpf);
            lowCutSwitch.setParam (s.preamp->hpon);
            lowCutBox.setVisible (true);
            lowCutSwitch.setVisible (true);
            // On inputs, curve handle 4 becomes the low-cut handle; the six-band branch gives it
            // back band 4's colour.
            response.setBandColour (4, juce::Colour (lowCutHandleColour));
        }
    }
    else
    {
        bandCount = 6;
        response.setBandColour (4, juce::Colour (peqBands[4].colour));
        modeSelector.setParam (s.eq->mode);
        modeSelector.setVisible (true);
    }

    // Every channel that is not an input drops the low-cut bindings and hides those controls.
    if (! isInput())
    {
        // Unbound, so a change of another strip's low cut cannot show here.
        lowCutBox.setParam (nullptr);
        lowCutSwitch.setParam (nullptr);
        lowCutBox.setVisible (false);
        lowCutSwitch.setVisible (false);
    }

    for (int n = 0; n < maxBands; ++n)
    {
        // Columns beyond bandCount are unbound, and refresh then hides their boxes and lists.
        auto* band = n < bandCount ? s.eq->bands[n] : nullptr;
        typeLists[(size_t) n]->setParam (band != nullptr ? band->type : nullptr);
        gainBox (n).setParam (band != nullptr ? band->g : nullptr);
        frequencyBox (n).setParam (band != nullptr ? band->f : nullptr);
        qBox (n).setParam (band != nullptr ? band->q : nullptr);
    }

    // The entry comes back through handleMessage and selects the band for this channel.
    Cnode::postChange (chanNode().eqband, chanNode().eqband);
    repaint();
}

void ChannelPeq::refresh()
{
    if (! hasEq())
        return;

    auto& eq = *strip()->eq;
    auto& view = analyserView();

    // When going from six bands to four, a selection of band 4 or 5 would not be shown, so it
    // returns to band 0.
    if (bandCount == 4 && selectedBand >= 4)
        selectedBand = 0;

    std::fill (std::begin (peqRtaBuffer), std::end (peqRtaBuffer), noReading);

    if (channelPeqIsOn (view.oneq))
        startOverlay();

    for (auto& box : valueBoxes)
    {
        // A box is shown only while it has a parameter, which hides the unused band columns.
        box->setVisible (box->getParam() != nullptr);
        box->refresh();
    }

    for (auto& list : typeLists)
    {
        list->setVisible (list->getParam() != nullptr);
        list->refresh();
    }

    eqSwitch.setParam (eq.on);
    rtaSwitch.refresh();
    specBox.refresh();

    const auto* names = bandCount == 4 ? fourBandNames : sixBandNames;

    for (int i = 0; i < 3; ++i)
        bandButtons[(size_t) (i + 1)]->setButtonText (names[i]);

    // The selection is stored in the local tree's eqband.
    chanNode().eqband->setIndex (selectedBand);

    // A refresh forgets every parked gain: all switches on, the local store at 0 dB.
    for (int n = 0; n < maxBands; ++n)
    {
        bandButtons[(size_t) n]->setVisible (n < bandCount);
        bandSwitches[(size_t) n]->setVisible (n < bandCount);
        chanNode().cheqgain[n]->setDisplayValue (0.0f);
        bandSwitches[(size_t) n]->setToggleState (true, juce::dontSendNotification);
    }

    // For inputs the curve gets five bands: the four EQ bands plus the low-cut handle at index 4.
    response.setBandCount (isInput() ? 5 : bandCount);

    for (int n = 0; n < maxBands; ++n)
    {
        if (n < bandCount)
        {
            showBandOnCurve (n);
        }
        else
        {
            response.clearBand (n);
        }
    }

    if (isInput())
        response.setLowCut (strip()->preamp->hpf->getDisplayValue());

    applyCurveFlags();
    response.setEqBandCount (bandCount);
    response.repaint();

    // Bank 4 is subscribed only while the overlay is on; turning the overlay off in handleMessage
    // may unsubscribe it.
    if (channelPeqIsOn (view.oneq) && oscSub != nullptr)
        oscSub->subscribeMeterBank (analyserBank);
}

void ChannelPeq::startOverlay()
{
    auto& view = analyserView();
    // The overlay reads the shared buffer that handleMessage fills.
    analyser.setDataSource ([] { return static_cast<const MeterValue*> (peqRtaBuffer); });
    analyser.setSpectrogram (channelPeqIsOn (view.modeeq));
    // Opacity is the visibility index in sixteenths: index 8 gives 0.5 and index 16 gives full
    // opacity.
    analyser.setOpacity ((float) view.visibility->getIndex() * 0.0625f);
    // The range is 35 dB. The gain is truncated and offset by 12: a gain of 3.7 gives 15, and -12
    // gives 0.
    analyser.setup (analyserRangeDb, channelPeqIsOn (view.autogain), (int) view.gain->getDisplayValue() + 12, false);
    analyser.clearImage();
    updateRtaSource();
}

void ChannelPeq::showBandOnCurve (int n)
{
    const auto& band = *strip()->eq->bands[n];
    response.setBand (channel, n, band.type->getIndex(), band.f->getDisplayValue(), band.g->getDisplayValue(),
                      band.q->getDisplayValue());
}

void ChannelPeq::applyCurveFlags()
{
    auto& s = *strip();
    // The eqOn flag follows the EQ switch; inputs add the lowCutOn flag when their high-pass is
    // on.
    int curveFlags = s.eq->on->getIndex() != 0 ? CeqCurve::eqOn : 0;

    if (isInput() && s.preamp->hpon->getIndex() != 0)
        curveFlags |= CeqCurve::lowCutOn;

    response.curveFlags = curveFlags;
    response.setEqBandCount (bandCount);
}

void ChannelPeq::updateRtaSource()
{
    if (mixerTree == nullptr || localTree == nullptr)
        return;

    auto& view = analyserView();

    // While the page shows and the overlay is on, the mixer's analyser follows the selected
    // channel: pre-EQ (position 0) when preeq is on, post-EQ (position 1) otherwise.
    if (isVisible() && channelPeqIsOn (view.oneq))
    {
        auto& mixerRta = *mixerTree->stat->rta;
        mixerRta.source->setIndex (chanNode().selidx->getIndex());
        mixerRta.pos->setIndex (channelPeqIsOn (view.preeq) ? 0 : 1);
        return;
    }

    pointAnalyserAtSource();
}

//==============================================================================
bool ChannelPeq::handleMessage (const ChangeEntry& entry)
{
    if (mixerTree == nullptr || localTree == nullptr)
        return false;

    // The channel is re-read from the local selection on every message, so a new selection takes
    // effect before the selidx branch rebinds.
    channel = chanNode().selidx->getIndex();

    if (entry.kind == changeMeter)
    {
        if (entry.group != 1 || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        if (entry.index == 0)
        {
            header.setLevels (values);
            output.setLevels (values);
        }
        else if (entry.index == analyserBank)
        {
            // Kept also while the overlay is hidden, so it shows a current block when it opens.
            std::copy_n (values, CrtaCurve::bandCount, peqRtaBuffer);
            // Marking new data lets the analyser draw the copied block on its next paint.
            analyser.setNewData (true);
            analyser.repaint();
        }

        return false;
    }

    if (entry.kind != changeLocal || ! hasEq())
        return false;

    // Local change entries carry the changed parameter as their data.
    const auto* p = static_cast<const Cparam*> (entry.data);
    auto& s = *strip();
    auto& view = analyserView();
    auto& chan = chanNode();

    // There is no return here: an eq.on change also reaches the later branch that reapplies the
    // curve flags.
    if (p == s.eq->on)
    {
        eqSwitch.refresh();
        response.repaint();
    }
    else if (p != nullptr && modeSelector.isBoundTo (p))
    {
        modeSelector.refresh();
    }
    else if (p == chan.selidx)
    {
        // A new channel drops every parked gain. setChannel then rebinds the page and refresh
        // rebuilds the band switches.
        for (auto* parked : chan.cheqgain)
            parked->setDisplayValue (0.0f);

        setChannel (channel);
        refresh();
        repaint();
        response.repaint();
    }

    // Band changes count only for the strip shown; the entry's index names the strip.
    if (entry.group == kindEqBand && entry.index == channel)
    {
        const int n = bandOf (p);

        if (n >= 0)
        {
            const auto& band = *s.eq->bands[n];
            showBandOnCurve (n);
            response.repaint();

            for (BoundControl* c : std::initializer_list<BoundControl*> { typeLists[(size_t) n].get(), &gainBox (n), &frequencyBox (n), &qBox (n) })
                c->refresh();

            // The sliders show only the selected band, so only its changes refresh them.
            if (n == selectedBand)
                for (auto& slider : sliders)
                    slider->refresh();

            // A band with gain, or a cut that has none, is audible: its switch shows on.
            const int type = band.type->getIndex();

            // Only switching a band on happens here; a band whose gain reaches 0 dB is switched
            // off only through switchBand.
            if (! isZeroGain (*band.g) || type == lowCutType || type == highCutType)
                bandSwitches[(size_t) n]->setToggleState (true, juce::dontSendNotification);

            return false;
        }
    }

    const bool input = isInput();

    if ((input && p == s.preamp->hpon) || p == s.eq->on)
    {
        eqSwitch.refresh();
        lowCutSwitch.refresh();
        applyCurveFlags();
        response.repaint();
        return false;
    }

    // A new eqband value, for example from a band button, selects that band.
    if (p == chan.eqband)
    {
        selectBand (p->getIndex());
        return false;
    }

    if (input && p == s.preamp->hpf)
    {
        lowCutBox.refresh();
        response.setLowCut (p->getDisplayValue());
        response.repaint();
        return false;
    }

    if (p == view.modeeq)
    {
        analyser.setSpectrogram (channelPeqIsOn (p));
        analyser.repaint();
        specBox.refresh();
        return false;
    }

    // A solo change may also move the analyser source, so it goes through updateRtaSource.
    if (p == view.preeq || p == mixerTree->stat->solo)
    {
        updateRtaSource();
        analyser.repaint();
        preBox.refresh();
        return false;
    }

    if (p == view.oneq)
    {
        // Turning the overlay on rebinds and refreshes the page, which restarts the overlay and
        // subscribes bank 4.
        if (channelPeqIsOn (p))
        {
            analyser.setVisible (true);
            setChannel (channel);
            refresh();
        }
        else
        {
            // The analyser window streams the same bank: it keeps it while open.
            if (! windowFunctions().isWindowOpen (WindowKey::rta) && oscSub != nullptr)
                oscSub->unsubscribeMeterBank (analyserBank);

            analyser.setVisible (false);
            rtaSwitch.refresh();
            updateRtaSource();
        }

        return false;
    }

    if (p == view.visibility)
    {
        analyser.setOpacity ((float) p->getIndex() * 0.0625f);
        analyser.repaint();
    }

    return false;
}

void ChannelPeq::selectBand (int wanted)
{
    // The selection is clamped to the bands shown: asking for band 5 with four bands selects band
    // 3.
    selectedBand = juce::jlimit (0, bandCount - 1, wanted);
    auto& eq = *strip()->eq;

    for (int n = 0; n < bandCount; ++n)
    {
        // The selected band's boxes use selectedText; the others use plainText.
        const auto colour = juce::Colour (n == selectedBand ? selectedText : plainText);

        // Emptied first: the editor keeps the colour each character was typed in.
        for (auto* box : { &gainBox (n), &frequencyBox (n), &qBox (n) })
        {
            box->setColour (juce::TextEditor::textColourId, colour);
            box->clear();
            box->refresh();
        }
    }

    repaint();

    const auto& band = *eq.bands[selectedBand];
    // Sliders 0-2 take gain, frequency and Q in that order, matching the captions drawn at x 600.
    Cparam* const params[] = { band.g, band.f, band.q };

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        sliders[i]->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (peqBands[selectedBand].colour));
        sliders[i]->setParam (params[i]);
    }

    bandButtons[(size_t) selectedBand]->setToggleState (true, juce::dontSendNotification);
    response.selectBand (selectedBand);
    response.repaint();
}

//==============================================================================
void ChannelPeq::buttonClicked (juce::Button* button)
{
    if (! hasEq())
        return;

    if (button == &resetButton)
    {
        resetEq();
        return;
    }

    for (int n = 0; n < maxBands; ++n)
    {
        if (button == bandButtons[(size_t) n].get())
        {
            // Only the local selection is written here; selectBand runs from handleMessage's
            // eqband branch.
            auto* eqband = chanNode().eqband;
            eqband->setIndex (juce::jlimit (0, maxBands - 1, n));
            return;
        }

        if (button == bandSwitches[(size_t) n].get())
        {
            switchBand (n);
            return;
        }
    }
}

void ChannelPeq::resetEq()
{
    const auto* prefs = mixerTree->localPrefs;

    // When the first confirm preference is on, any answer other than button 0 (Ok) leaves the EQ
    // unchanged.
    if (prefs != nullptr && channelPeqIsOn (prefs->confirm[0]))
    {
        DialogRequest request;
        request.title = "Reset all bands and ";
        request.text = "lose current settings?";
        request.buttons = { "Ok", "Cancel" };
        request.icon = DialogRequest::Icon::question;

        if (dialogs().ask (request) != 0)
            return;
    }

    // The preset is applied with the page's band count, four or six.
    applyEqPreset (*strip(), bandCount);
}

void ChannelPeq::switchBand (int n)
{
    // Switches of hidden bands do nothing.
    if (n >= bandCount)
        return;

    auto& gain = *strip()->eq->bands[n]->g;
    auto& parked = *chanNode().cheqgain[n];
    auto& bandSwitch = *bandSwitches[(size_t) n];
    const bool zero = isZeroGain (gain);

    // Example: with the switch on and gain +4.5 dB, the click parks 4.5, sets the gain to 0 and
    // turns the switch off. The next click finds 0 dB, restores 4.5 and turns the switch back on.
    // If the gain was moved away from 0 while the switch was off, the click zeroes it again and
    // the switch stays off.
    if (bandSwitch.getToggleState())
    {
        // Park the gain and silence the band; a band already at 0 dB has nothing to park.
        parked.setDisplayValue (zero ? 0.0f : gain.getDisplayValue());

        if (! zero)
        {
            gain.setDisplayValue (0.0f);
            bandSwitch.setToggleState (false, juce::dontSendNotification);
        }
    }
    else if (zero)
    {
        gain.setDisplayValue (parked.getDisplayValue());
        parked.setDisplayValue (0.0f);
        bandSwitch.setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        gain.setDisplayValue (0.0f);
    }
}

//==============================================================================
void ChannelPeq::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));
    // This is the well behind everything between the header and output columns.
    g.fillRect (81, 2, 720, getHeight() - 4);

    g.setColour (juce::Colour (pagelook::frameColour));
    g.drawRect (88, 8, 704, 184, 1);
    g.setColour (juce::Colours::black);
    g.fillRect (90, 10, 700, 180);

    const bool fourBands = bandCount == 4;

    // Only the four-band layout draws a 2 px line at x 216 + 82n, just left of band n's column at
    // 220 + 82n.
    if (fourBands)
    {
        // A line in the band's colour left of each column.
        for (int n = 0; n < 4; ++n)
        {
            g.setColour (juce::Colour (peqBands[n].colour));
            g.drawRect (216 + 82 * n, 196, 2, 98, 1);
        }
    }

    g.setColour (juce::Colour (pagelook::textColour));
    const auto left = juce::Justification::centredLeft;
    const auto text = [&g] (const char* t, int x, int y, int w, juce::Justification j) { g.drawText (t, x, y, w, 18, j, true); };

    // The low-cut captions appear only for inputs in the four-band layout, beside the low-cut box.
    if (isInput() && fourBands)
    {
        text ("Low Cut", 92, 277, 50, left);
        text ("Hz", 142, 258, 50, left);
    }

    text ("Mode", 180, 220, 50, left);
    text ("Gain", 180, 239, 50, left);
    text ("Freq", 180, 258, 50, left);
    text ("Qual", 180, 277, 50, left);

    // The unit and slider captions are drawn only in the four-band layout.
    if (fourBands)
    {
        for (int n = 0; n < 4; ++n)
        {
            text ("dB", 272 + 82 * n, 239, 50, left);
            text ("Hz", 272 + 82 * n, 258, 50, left);
        }

        const auto right = juce::Justification::centredRight;
        text ("Gain:", 600, 239, 100, right);
        text ("Frequency:", 600, 258, 100, right);
        text ("Quality:", 600, 277, 100, right);
    }
}

void ChannelPeq::resized()
{
    // Channels without an EQ also hide the page on layout.
    if (! hasEq())
    {
        setVisible (false);
        return;
    }

    setVisible (true);

    const juce::Rectangle<int> graphArea (90, 10, 700, 180);
    analyser.setBounds (graphArea);
    response.setBounds (graphArea);
    // The overlay shows only while the analyser's on switch is index 1.
    analyser.setVisible (localTree != nullptr && analyserView().oneq->getIndex() == 1);
    response.setVisible (true);
    // The curve stays above the analyser so its handles get the clicks.
    response.toFront (true);

    const bool lowCut = isInput() && bandCount == 4;
    lowCutBox.setVisible (lowCut);
    lowCutSwitch.setVisible (lowCut);

    header.setBounds (0, 0, 80, pageHeight);
    output.setBounds (800, 0, 80, pageHeight);
    eqSwitch.setBounds (90, 196, 50, 20);
    resetButton.setBounds (150, 196, 50, 20);
    lowCutSwitch.setBounds (102, 230, 24, 24);
    lowCutBox.setBounds (90, 258, 50, 17);
    modeSelector.setBounds (100, 240, 50, 58);

    for (int n = 0; n < maxBands; ++n)
    {
        const int x = channelPeqColumnX (n);
        bandButtons[(size_t) n]->setBounds (x, 196, 50, 20);
        bandSwitches[(size_t) n]->setBounds (x + 50, 196, 20, 20);
        typeLists[(size_t) n]->setBounds (x, 218, 60, 19);
        gainBox (n).setBounds (x, 239, 50, 17);
        frequencyBox (n).setBounds (x, 258, 50, 17);
        qBox (n).setBounds (x, 277, 50, 17);
    }

    rtaSwitch.setBounds (742, 196, 50, 20);
    preBox.setBounds (702, 218, 40, 20);
    specBox.setBounds (744, 218, 50, 20);

    // The slider rows at y 239, 258 and 277 line up with the Gain, Frequency and Quality captions.
    for (int i = 0; i < 3; ++i)
        sliders[(size_t) i]->setBounds (703, 239 + 19 * i, 89, 17);
}
