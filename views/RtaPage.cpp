/*
 * Runs the real-time analyser page: a spectrum or spectrograph graph fed from a static band
 * buffer. Beside it are faders for decay, peak hold, gain and EQ-overlay opacity, plus switches,
 * option boxes and a source list bound to the local RTA setup and the mixer's RTA prefs. refresh
 * clears the buffer, sets the graph up again and subscribes to meter bank 4. handleMessage copies
 * meter data into the buffer and sends each local parameter change to the matching refresh, or on
 * to the mixer's analyser parameters. A compact switch hides everything but the graph and the
 * switch, and both paint and resized follow it.
 */
#include "RtaPage.h"

#include "controls/WindowFunctions.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/pages/PageLook.h"
#include "views/parts/AnalyserSource.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// One value per band, shared by every RtaPage; the graph reads it through its data-source lambda.
std::array<MeterValue, CrtaCurve::bandCount> RtaPage::rtaPageBuffer;
// Set when a solo moves the analyser to the monitor bus; handleSolo reads it to decide whether to
// put the chosen source back.
bool RtaPage::rtaSoloRestore = false;

namespace
{
    // -32768 is the lowest 16-bit signed value; the buffer is filled with it to mark empty bands.
    constexpr MeterValue noValue = -32768;

    const char* const rangeLabels[] = { "30 dB", "60 dB" };
    const char* const tapLabels[] = { "Pre", "Post" };
    const char* const detectorLabels[] = { "Peak", "RMS" };

    const char* const decayScale[] = { "16s", "8s", "4s", "2s", "1s", "0.5s" };
    const char* const peakHoldScale[] = { "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s" };
    const char* const gainScale30[] = { "60", "50", "40", "30", "20", "10" };
    const char* const gainScale60[] = { "30", "25", "20", "15", "10", "5" };
    const char* const opacityScale[] = { "80%", "70%", "60%", "50%", "40%", "30%" };

    // Position 0 makes the analyser follow the selected channel; any later position p means
    // analyser source p - 1, as syncSourceList and handleSolo use it.
    const char* const sourceItems[] =
    {
        "Selected Ch",
        "Chan 01", "Chan 02", "Chan 03", "Chan 04", "Chan 05", "Chan 06", "Chan 07", "Chan 08",
        "Chan 09", "Chan 10", "Chan 11", "Chan 12", "Chan 13", "Chan 14", "Chan 15", "Chan 16",
        "Aux", "FX 1", "FX 2", "FX 3", "FX 4",
        "Bus 01", "Bus 02", "Bus 03", "Bus 04", "Bus 05", "Bus 06",
        "Send 1", "Send 2", "Send 3", "Send 4", "Main LR", "Monitor",
    };

    struct AxisPoint
    {
        double frequency;
        const char* text;
    };

    // The last point, at 18000 Hz, carries the unit caption instead of a number.
    const AxisPoint axisPoints[] =
    {
        { 20, "20" }, { 40, "40" }, { 60, "60" }, { 80, "80" }, { 100, "100" }, { 200, "200" },
        { 400, "400" }, { 600, "600" }, { 800, "800" }, { 1000, "1k" }, { 2000, "2k" }, { 3000, "3k" },
        { 4000, "4k" }, { 5000, "5k" }, { 6000, "6k" }, { 8000, "8k" }, { 10000, "10k" }, { 18000, "Hz  " },
    };

    // A null parameter counts as off, the same as index 0.
    bool rtaIsOn (const Cparam* p) { return p != nullptr && p->getIndex() != 0; }

    // Each accessor gives null when its tree is missing, so every caller checks before it
    // dereferences.
    Crtasetup* view() { return localTree != nullptr ? localTree->rta : nullptr; }
    Crta* analyser() { return mixerTree != nullptr ? mixerTree->stat->rta : nullptr; }
    Crtaprefs* ballistics() { return mixerTree != nullptr ? mixerTree->prefs->rta : nullptr; }

    // The template takes the array's length from its type, so the label count always matches the
    // array.
    template <size_t n>
    void setScaleLabels (Cfaderscale& scale, const char* const (&labels)[n])
    {
        scale.setLabels ((int) n, labels);
    }
}

RtaPage::RtaPage (juce::Component* ownerComponent)
    : rangeSelector (true, rangeLabels, 2, 20, juce::Colour (pagelook::textColour)),
      tapSelector (true, tapLabels, 2, 20, juce::Colour (pagelook::textColour)),
      detectorSelector (true, detectorLabels, 2, 20, juce::Colour (pagelook::textColour)),
      owner (ownerComponent)
{
    // The buffer starts empty, so the graph draws nothing until the first bank-4 meter entry
    // arrives.
    rtaPageBuffer.fill (noValue);
    compactSwitch.setImages (Images::get ("rta.compact.normal"), Images::get ("rta.compact.down"));

    // Each scale goes in before its fader and box, so the fader lies over it.
    for (size_t i = 0; i < faders.size(); ++i)
    {
        addAndMakeVisible (scales[i]);
        pagelook::styleFader (faders[i]);
        addAndMakeVisible (faders[i]);
        pagelook::styleValueBox (valueBoxes[i]);
        addAndMakeVisible (valueBoxes[i]);
    }

    // The labels are set here with the current range; resized sets them again once the scales have
    // a height.
    applyScaleLabels();
    displayMode.setButtonText ("Spectrograph");

    for (juce::Component* c : std::initializer_list<juce::Component*> { &rangeSelector, &tapSelector, &detectorSelector,
                                                                         &soloPriority, &autoGain })
        addAndMakeVisible (c);

    for (auto& box : optionBoxes)
        addAndMakeVisible (box);

    pagelook::styleComboBox (sourceList);

    // Item ids are position + 1, since JUCE combo box ids must be nonzero.
    for (int i = 0; i < (int) std::size (sourceItems); ++i)
        sourceList.addItem (sourceItems[i], i + 1);

    addAndMakeVisible (sourceList);
    addAndMakeVisible (displayMode);
    addAndMakeVisible (graph);
    // The lambda hands out the static buffer, so the graph always draws whatever handleMessage
    // copied last.
    graph.setDataSource ([] { return rtaPageBuffer.data(); });
    addAndMakeVisible (compactSwitch);

    // Each fader is bound together with its value box; refreshFor in handleMessage uses these
    // bindings to show values again.
    for (size_t i = 0; i < faders.size(); ++i)
        bindings.add ({ &faders[i], &valueBoxes[i] });

    bindings.add ({ &rangeSelector, &tapSelector, &detectorSelector, &soloPriority, &autoGain, &sourceList,
                    &displayMode, &compactSwitch });

    for (auto& box : optionBoxes)
        bindings.add (&box);

    // Parameters are only bound when the local setup, the mixer prefs and the mixer tree all
    // exist; otherwise the controls stay unbound.
    if (auto* v = view(); v != nullptr && ballistics() != nullptr && mixerTree != nullptr)
    {
        faders[decay].setParam (ballistics()->decay);
        faders[peakHold].setParam (ballistics()->peakhold);
        faders[opacity].setParam (v->visibility);
        valueBoxes[decay].setParam (ballistics()->decay);
        valueBoxes[peakHold].setParam (ballistics()->peakhold);
        valueBoxes[opacity].setParam (v->visibility);
        bindGainFader();

        rangeSelector.setParam (v->range);
        tapSelector.setParam (v->pos);
        detectorSelector.setParam (ballistics()->det);
        soloPriority.setParam (v->soloprio);
        autoGain.setParam (v->autogain);

        // The order matches the optionBoxes positions: resized puts 0 and 1 on the "Channel PEQ"
        // row and 2 to 4 on the "Channel GEQ" row.
        Cparam* const options[] = { v->modeeq, v->preeq, v->modegeq, v->geqpost, v->srceq };

        for (size_t i = 0; i < optionBoxes.size(); ++i)
            optionBoxes[i].setParam (options[i]);

        sourceList.setParam (v->source);
        displayMode.setParam (v->mode);
        compactSwitch.setParam (mixerTree->localPrefs->rtacompact);
    }

    setSize (fullWidth, fullHeight);
}

RtaPage::~RtaPage()
{
    // This removes the listener that bindGainFader adds.
    faders[gain].removeListener (this);
}

bool RtaPage::isCompact() const
{
    return compactSwitch.getToggleState();
}

void RtaPage::bindGainFader()
{
    auto* v = view();

    if (v == nullptr)
        return;

    // A nonzero range index binds gain30, otherwise gain; the value box always follows the same
    // parameter as the fader.
    auto* p = rtaIsOn (v->range) ? v->gain30 : v->gain;
    faders[gain].setParam (p);
    faders[gain].addListener (this);     // a listener is registered once however often it is added
    valueBoxes[gain].setParam (p);
    // Both controls are repainted so they show the newly bound parameter's value.
    faders[gain].repaint();
    valueBoxes[gain].repaint();
}

void RtaPage::applyScaleLabels()
{
    // The labels' spacing follows the strip's height, so they are set again once it has one.
    const auto* v = view();
    setScaleLabels (scales[decay], decayScale);
    setScaleLabels (scales[peakHold], peakHoldScale);

    // A nonzero range uses the labels 30 to 5, otherwise 60 to 10.
    if (v != nullptr && rtaIsOn (v->range))
        setScaleLabels (scales[gain], gainScale60);
    else
        setScaleLabels (scales[gain], gainScale30);

    setScaleLabels (scales[opacity], opacityScale);
}

void RtaPage::applyCurveSetup()
{
    auto* v = view();

    if (v == nullptr)
        return;

    // With a nonzero range the graph spans 60 dB, otherwise 30 dB. The offset is the bound gain
    // parameter's display value, cut to an integer.
    const bool wide = rtaIsOn (v->range);
    const auto offset = (wide ? v->gain30 : v->gain)->getDisplayValue();
    graph.setup (wide ? 60 : 30, rtaIsOn (v->autogain), (int) offset, true);
}

void RtaPage::sliderValueChanged (juce::Slider* slider)
{
    auto* v = view();

    if (slider != &faders[gain] || v == nullptr)
        return;

    // The same position goes into both gain parameters. When the range changes and bindGainFader
    // binds the other one, the fader therefore stays where it was.
    const auto position = (int) faders[gain].getValue();
    v->gain->setIndex (position);
    v->gain30->setIndex (position);
    applyCurveSetup();
}

void RtaPage::refreshOptionBoxes()
{
    for (auto& box : optionBoxes)
        box.refresh();
}

void RtaPage::syncSourceList()
{
    auto* v = view();
    auto* a = analyser();

    if (v == nullptr || a == nullptr)
        return;

    const int chosen = v->source->getIndex();
    const int listening = a->source->getIndex();

    // The list already fits when it follows the selected channel and the analyser listens there,
    // or when its position is the analyser's source + 1.
    if ((chosen == 0 && listening == localTree->chan->selidx->getIndex()) || chosen == listening + 1)
        return;

    // Otherwise the list shows the analyser's real source: source 16, for example, selects item
    // 17, "Aux". A source past the list's end clears the selection. Listeners are not notified.
    const int item = listening + 1;
    sourceList.setSelectedItemIndex (item < sourceList.getNumItems() ? item : -1, juce::dontSendNotification);
}

void RtaPage::clearAndRepaintGraph()
{
    graph.clearImage();
    graph.repaint();
}

void RtaPage::refresh()
{
    // The buffer is emptied so that an old spectrum does not come back when the page opens again.
    rtaPageBuffer.fill (noValue);

    auto* v = view();

    if (v != nullptr)
    {
        graph.setDataSource ([] { return rtaPageBuffer.data(); });
        graph.setSpectrogram (rtaIsOn (v->mode));
        graph.setOpacity (0.7f);
        applyCurveSetup();
        graph.clearImage();

        compactSwitch.refresh();

        // Compact mode shows only the switch and the graph, so the other controls are refreshed
        // only in full mode.
        if (! isCompact())
        {
            syncSourceList();
            displayMode.refresh();
            tapSelector.refresh();
            autoGain.refresh();

            for (size_t i = 0; i < faders.size(); ++i)
            {
                faders[i].refresh();
                valueBoxes[i].refresh();
            }

            refreshOptionBoxes();
        }
    }

    // The subscription is asked for even without a local setup, as long as an OSC subscriber
    // exists.
    if (oscSub != nullptr)
        oscSub->subscribeMeterBank (4);
}

void RtaPage::handleSolo()
{
    auto* a = analyser();
    auto* v = view();

    if (a == nullptr || v == nullptr)
        return;

    if (soloHasAnalyserPriority())
    {
        // The page switches to the monitor bus and remembers to switch back when the solo
        // ends; a source that already was the monitor bus stays, and so does the flag.
        if (a->source->getIndex() != analyserMonitorSource)
        {
            rtaSoloRestore = true;
            a->source->setIndex (analyserMonitorSource);
        }

        return;
    }

    if (rtaSoloRestore)
    {
        const int chosen = v->source->getIndex();
        // A list position p of 1 or more restores source p - 1, so "Chan 03" at position 3 gives
        // source 2. Position 0 restores the selected channel.
        a->source->setIndex (chosen >= 1 ? chosen - 1 : localTree->chan->selidx->getIndex());
    }
}

void RtaPage::handleCompact()
{
    compactSwitch.refresh();

    // When the separate RTA window is open it switches compact mode too. resized then shows or
    // hides the children.
    if (windowFunctions().isWindowOpen (WindowKey::rta))
        windowFunctions().toggleRtaCompact();

    resized();
    repaint();
}

bool RtaPage::handleMessage (const ChangeEntry& entry)
{
    auto* v = view();
    auto* a = analyser();

    // Without both trees even meter data is dropped.
    if (v == nullptr || a == nullptr)
        return false;

    if (entry.kind == changeMeter)
    {
        if (entry.group == 1 && entry.index == 4 && entry.data != nullptr)
        {
            const auto* values = static_cast<const MeterValue*> (entry.data);
            // Exactly bandCount values are copied, so the entry's data must hold at least that
            // many.
            std::copy (values, values + CrtaCurve::bandCount, rtaPageBuffer.begin());
            graph.setNewData (true);
            graph.repaint();
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    // Local entries carry the changed parameter's pointer, and the branches below match it by
    // identity, one parameter per branch.
    const auto* p = static_cast<const Cparam*> (entry.data);

    if (p == v->autogain)
    {
        applyCurveSetup();
        autoGain.refresh();
    }
    else if (p == v->range)
    {
        // The gain fader is bound again before the labels and the curve, so all three follow the
        // new range.
        bindGainFader();
        applyScaleLabels();
        scales[gain].repaint();
        applyCurveSetup();
        rangeSelector.refresh();
    }
    else if (p == v->mode)
    {
        graph.setSpectrogram (rtaIsOn (v->mode));
        displayMode.refresh();
        clearAndRepaintGraph();
    }
    else if (p == v->preeq || p == v->modeeq || p == v->soloprio || p == v->srceq)
    {
        refreshOptionBoxes();
        soloPriority.refresh();
    }
    else if (p == v->pos)
    {
        // The chosen tap is copied from the local setup to the mixer's analyser.
        a->pos->setIndex (v->pos->getIndex());
        tapSelector.refresh();
    }
    else if (p == v->source)
    {
        pointAnalyserAtSource();
        sourceList.refresh();
        // The graph is cleared so that bands from the previous source do not mix with the new one.
        clearAndRepaintGraph();
    }
    else if (p == mixerTree->stat->solo)
    {
        handleSolo();
    }
    else if (p == localTree->chan->selidx)
    {
        // A newly selected channel moves the analyser only when no solo holds it and the list
        // follows the selected channel.
        if (! soloHasAnalyserPriority() && v->source->getIndex() == 0)
            a->source->setIndex (localTree->chan->selidx->getIndex());
    }
    else if (p == a->source)
    {
        clearAndRepaintGraph();
    }
    else if (p == mixerTree->localPrefs->rtacompact)
    {
        handleCompact();
    }
    else
    {
        // The detector, the faders' parameters and the remaining switches only show again.
        bindings.refreshFor (entry);
    }

    return false;
}

std::vector<RtaPage::AxisLabel> RtaPage::frequencyAxis (int width, bool thinned)
{
    constexpr double lowestLog = 2.9957323;      // ln 20
    constexpr double perDecades = 0.14476483;    // 1 / ln 1000: 20 Hz to 20 kHz
    constexpr int count = (int) std::size (axisPoints);
    // When thinning, the even positions and the last one are kept: 20, 60, 100, 400, 800, 2k, 4k,
    // 6k, 10k and the "Hz" caption.
    const bool skip = thinned && width < 440;
    std::vector<AxisLabel> labels;

    for (int i = 0; i < count; ++i)
    {
        if (skip && i < count - 1 && (i % 2 != 0 || i > 16))
            continue;

        // For example, 1000 Hz at width 700 gives (6.9078 - 2.9957) × 0.14476 × 700 ≈ 396, then
        // 396 - 9 = 387. The first label is pinned at -4.
        const int x = i == 0 ? -4 : (int) ((std::log (axisPoints[i].frequency) - lowestLog) * perDecades * width) - 9;
        labels.push_back ({ axisPoints[i].text, x });
    }

    return labels;
}

void RtaPage::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.fillAll (juce::Colour (pagelook::wellColour));
    g.setColour (juce::Colour (pagelook::pageColour));
    g.drawRect (getLocalBounds(), 2);

    g.setColour (juce::Colours::black);
    // A black frame 2 pixels wide is drawn around the graph.
    g.fillRect (graph.getBounds().expanded (2));
    g.setColour (juce::Colour (pagelook::textColour));

    const auto drawAxis = [&g] (int width, int y, bool thinned)
    {
        for (const auto& label : frequencyAxis (width, thinned))
            g.drawText (label.text, label.x, y, 30, 18, juce::Justification::centred, false);
    };

    // In compact mode only the frequency axis is drawn, in a smaller font, and thinned when the
    // page is narrow.
    if (isCompact())
    {
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        drawAxis (w - 12, h - 20, true);
        return;
    }

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText ("RTA Source", w - 110, 2, 100, 20, juce::Justification::centredLeft, false);
    g.drawText ("Channel PEQ:", 6, h - 50, 85, 20, juce::Justification::centredLeft, false);
    g.drawText ("Channel GEQ:", 6, h - 28, 85, 20, juce::Justification::centredLeft, false);
    g.drawText ("Range:", w - 324, h - 48, 50, 20, juce::Justification::centred, false);

    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Decay", w - 120, 186, 50, 18, juce::Justification::centred, false);
    g.drawText ("Peak Hold", w - 65, 186, 50, 18, juce::Justification::centred, false);
    g.drawText ("RTA Gain", w - 120, 326, 50, 18, juce::Justification::centred, false);
    g.drawText ("EQ Overlay", w - 65, 326, 55, 18, juce::Justification::centred, false);
    drawAxis (w - 130, h - 72, false);
}

void RtaPage::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool compact = isCompact();

    // Compact mode hides every child except the switch and the graph; full mode shows them all
    // again.
    for (auto* child : getChildren())
        if (child != &compactSwitch && child != &graph)
            child->setVisible (! compact);

    // The switch is 18 pixels square on pages narrower than 440, otherwise 36.
    const int s = w < 440 ? 18 : 36;
    compactSwitch.setBounds (6, 6, s, s);

    if (compact)
    {
        // The graph keeps 20 pixels below it for the axis, which paint draws at h - 20.
        graph.setBounds (6, 6, w - 12, h - 26);
    }
    else
    {
        // In full mode the graph leaves 130 pixels on the right for the control column and 78
        // below for the axis at h - 72 and the option rows.
        graph.setBounds (6, 6, w - 130, h - 78);
        sourceList.setBounds (w - 110, 20, 100, 22);
        soloPriority.setBounds (w - 111, 44, 100, 22);

        // Slots 0 and 1 form the upper pair and slots 2 and 3 sit 140 pixels lower; paint draws
        // their captions at y 186 and 326.
        const int columns[] = { w - 110, w - 55, w - 110, w - 55 };
        const int rows[] = { 0, 0, 140, 140 };

        for (size_t i = 0; i < faders.size(); ++i)
        {
            valueBoxes[i].setBounds (columns[i], 64 + rows[i], 52, 17);
            faders[i].setBounds (columns[i], 80 + rows[i], 32, 114);
            scales[i].setBounds (columns[i], 84 + rows[i], 52, 106);
        }

        applyScaleLabels();

        autoGain.setBounds (w - 111, 340, 100, 22);
        displayMode.setBounds (w - 110, 364, 100, 22);
        optionBoxes[0].setBounds (95, h - 50, 100, 20);
        optionBoxes[1].setBounds (200, h - 50, 100, 20);
        optionBoxes[2].setBounds (95, h - 28, 100, 20);
        optionBoxes[3].setBounds (200, h - 28, 100, 20);
        optionBoxes[4].setBounds (285, h - 28, 120, 20);
        rangeSelector.setBounds (w - 274, h - 47, 50, 47);
        tapSelector.setBounds (w - 220, h - 47, 50, 47);
        detectorSelector.setBounds (w - 170, h - 47, 50, 47);
    }

    // The curve is set up again after every layout, so the graph keeps its span and offset through
    // a resize.
    applyCurveSetup();
}
