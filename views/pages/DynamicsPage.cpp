/*
 * Builds and runs the part that the gate and compressor pages have in common, from a Shape that
 * fixes the fader count, texts, meter value slots and layout. showChannel, bindShared, bindFader
 * or hideFader, and showCurves are the protected steps for binding a shown channel. handleMessage
 * then feeds the meters from meter entries. For local parameter changes it refreshes the bound
 * controls, recolours the curves and lets reactToChange pick which graph to redraw. Preset clicks
 * go through buttonClicked to applyDynamicsPreset, and resized places the shared controls before
 * placeOwn places the subclass's.
 */
#include "DynamicsPage.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"
#include "model/settings/BuiltinPresets.h"

#include <algorithm>
#include <iterator>

namespace
{
    constexpr juce::uint32 curveBlue = 0xff2e79ff;
    constexpr juce::uint32 offGrey = 0xff808080;
    // Point count of the transfer graph, the same as the 110-pixel width that resized gives the
    // graph.
    constexpr int graphPoints = 110;

    // "Self", then the prefix with 01 to 16, then "Bus 01" to "Bus 06", 23 items in all; with IDs
    // from 1, "Self" is ID 1 and, for a "Chan " prefix, "Chan 16" is ID 17.
    juce::StringArray keySourceItems (const char* prefix)
    {
        juce::StringArray items { "Self" };

        for (int i = 1; i <= 16; ++i)
            items.add (prefix + juce::String (i).paddedLeft ('0', 2));

        for (int i = 1; i <= 6; ++i)
            items.add ("Bus " + juce::String (i).paddedLeft ('0', 2));

        return items;
    }
}

// Kind 0 gives threshold and reductionMeter one pair of constructor arguments, any other kind the
// other. Each entry of shape.scaleTypes yields one scale, fader and box, so three entries give
// indices 0 to 2.
DynamicsPage::DynamicsPage (juce::Component* owner, Shape pageShape)
    : threshold (pageShape.kind == 0 ? 1 : 2),
      reductionMeter (pageShape.kind == 0 ? 2 : 3),
      graph (pageShape.kind, graphPoints),
      timeCurve (pageShape.kind),
      filterCurve (pageShape.kind),
      header (owner, 0),
      output (owner, 0),
      shape (std::move (pageShape))
{
    addAndMakeVisible (threshold);
    reductionMeter.showLabels = true;
    addAndMakeVisible (reductionMeter);

    // Each scale goes in before its fader, so the fader lies over it.
    for (const int type : shape.scaleTypes)
    {
        scales.push_back (std::make_unique<Cfaderscale> (type));
        addAndMakeVisible (*scales.back());
        faders.push_back (std::make_unique<xFader> (0));
        pagelook::styleFader (*faders.back());
        addAndMakeVisible (*faders.back());
    }

    pagelook::styleValueBox (thresholdBox);
    addAndMakeVisible (thresholdBox);

    // Boxes come in a second pass, one per fader, so box i pairs with fader i here, in the
    // bindings below and in Shape::boxBounds.
    for (size_t i = 0; i < faders.size(); ++i)
    {
        boxes.push_back (std::make_unique<xTextbox>());
        pagelook::styleValueBox (*boxes.back());
        addAndMakeVisible (*boxes.back());
    }

    pagelook::styleComboBox (keySource);
    keySource.addItemList (keySourceItems (shape.keyPrefix), 1);
    addAndMakeVisible (keySource);

    onSwitch.setButtonText (shape.onText);
    filterSwitch.setButtonText ("Filter");
    addAndMakeVisible (onSwitch);
    addAndMakeVisible (filterSwitch);

    // The listener lets buttonClicked find which preset was hit; the destructor removes it again.
    for (size_t i = 0; i < presetButtons.size(); ++i)
    {
        presetButtons[i].setButtonText (shape.presets[i]);
        presetButtons[i].addListener (this);
        addAndMakeVisible (presetButtons[i]);
    }

    graph.setCurveColour (juce::Colour (curveBlue));

    for (juce::Component* c : std::initializer_list<juce::Component*> { &graph, &timeCurve, &filterCurve, &header, &output })
        addAndMakeVisible (c);

    // Groups for bindings.refreshFor in handleMessage: the shared controls together, then each
    // fader with its value box.
    bindings.add ({ &thresholdBox, &keySource, &onSwitch, &filterSwitch });

    for (size_t i = 0; i < faders.size(); ++i)
        bindings.add ({ faders[i].get(), boxes[i].get() });
}

DynamicsPage::~DynamicsPage()
{
    // Undoes the addListener calls of the constructor.
    for (auto& button : presetButtons)
        button.removeListener (this);
}

Cchannel* DynamicsPage::strip() const
{
    // Null without a mixer tree or when channel lies outside 0 to stripCount-1, so callers need no
    // range check of their own.
    return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
}

bool DynamicsPage::showChannel (int c)
{
    channel = c;

    // Without the node the page hides and answers false; header, output and meters keep what they
    // showed.
    if (! hasNode())
    {
        setVisible (false);
        repaint();
        return false;
    }

    setVisible (true);
    header.setChannel (channel);
    output.setChannel (channel);
    // Meters are emptied so the previous channel's levels don't show until the next meter entry
    // arrives.
    reductionMeter.reset();
    threshold.resetMeters();
    return true;
}

void DynamicsPage::reactToChange (const Cparam* p)
{
    const auto among = [p] (const std::vector<const Cparam*>& params) { return std::find (params.begin(), params.end(), p) != params.end(); };

    // Curve parameters are checked first: a parameter found in both lists recomputes the curve and
    // does not repaint the time curve.
    if (among (curveParams))
        computeCurve();
    else if (among (timeParams))
        timeCurve.repaint();
}

void DynamicsPage::bindShared (Cparam* thr, Cparam* on, Cscfilter* filter, Cparam* keysrc)
{
    // filter must not be null, since its on parameter is read below; shownFilter is what the
    // colour, key-filter and message code look at. With no keysrc the key-source list is hidden.
    shownFilter = filter;
    threshold.setParam (thr);
    thresholdBox.setParam (thr);
    keySource.setParam (keysrc);
    keySource.setVisible (keysrc != nullptr);
    onSwitch.setParam (on);
    filterSwitch.setParam (filter->on);
}

void DynamicsPage::bindFader (int i, Cparam* p)
{
    // Scale i lies under fader i, so the two are shown together.
    scales[(size_t) i]->setVisible (true);
    faders[(size_t) i]->setParam (p);
    faders[(size_t) i]->setVisible (true);
    boxes[(size_t) i]->setParam (p);
}

void DynamicsPage::hideFader (int i)
{
    scales[(size_t) i]->setVisible (false);
    faders[(size_t) i]->setVisible (false);
    boxes[(size_t) i]->setVisible (false);
}

void DynamicsPage::showCurves()
{
    // The curve is computed before it is coloured, and the filter curve is recoloured before it
    // gets the filter's current values.
    computeCurve();
    colourCurve();
    timeCurve.setChannel (channel);
    colourFilterCurve();
    updateKeyFilter();
}

void DynamicsPage::colourCurve()
{
    const auto* on = onSwitch.getParam();
    // Grey also when no on parameter is bound; any non-zero index counts as on.
    graph.setCurveColour (juce::Colour (on != nullptr && on->getIndex() != 0 ? curveBlue : offGrey));
}

void DynamicsPage::colourFilterCurve()
{
    const bool on = shownFilter != nullptr && shownFilter->on->getIndex() != 0;
    const auto colour = juce::Colour (on ? pagelook::faderFill : offGrey);
    filterCurve.getStyle().lineColour = colour;
    // The fill is the line colour at alpha 0x80, about half opaque.
    filterCurve.getStyle().fillColour = colour.withAlpha ((juce::uint8) 0x80);
    filterCurve.repaint();
}

void DynamicsPage::updateKeyFilter()
{
    // Skipped until bindShared has stored a filter; passes the display value of the filter's f and
    // the index of its type.
    if (shownFilter != nullptr)
        filterCurve.setKeyFilter (shownFilter->f->getDisplayValue(), shownFilter->type->getIndex());
}

// Until the shown channel has the node every entry is ignored. A meter entry counts only for group
// 1, index 0, with data. That data is read as a MeterValue array: the Shape's reductionValue and
// thresholdLevelValue slots drive the two meters, and the whole array goes to both side columns.
bool DynamicsPage::handleMessage (const ChangeEntry& entry)
{
    if (! hasNode())
        return false;

    if (entry.kind == changeMeter)
    {
        if (entry.group == 1 && entry.index == 0 && entry.data != nullptr)
        {
            const auto* values = static_cast<const MeterValue*> (entry.data);
            reductionMeter.setLevel (0, values[shape.reductionValue]);
            threshold.setLevel (0, values[shape.thresholdLevelValue]);
            header.setLevels (values);
            output.setLevels (values);
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    // For local changes data is the changed parameter; each check below compares it by address
    // with a bound one, so one change can set off several refreshes.
    const auto* p = static_cast<const Cparam*> (entry.data);
    bindings.refreshFor (entry);

    if (p == onSwitch.getParam())
        colourCurve();

    if (shownFilter != nullptr && p == shownFilter->on)
        colourFilterCurve();

    if (p == threshold.getParam())
        threshold.refresh();

    if (shownFilter != nullptr && (p == shownFilter->type || p == shownFilter->f))
        updateKeyFilter();

    reactToChange (p);
    return false;
}

// Only the preset buttons count, and only while a strip is shown. While confirm[2] of the local
// preferences is on, only "Ok", answer 0, goes on. The preset number is the button's position: the
// third button applies preset 2 of shape.presetSection.
void DynamicsPage::buttonClicked (juce::Button* button)
{
    const auto found = std::find_if (presetButtons.begin(), presetButtons.end(), [button] (const xButton& b) { return &b == button; });

    if (found == presetButtons.end() || strip() == nullptr)
        return;

    const auto* prefs = mixerTree->localPrefs;

    if (prefs != nullptr && prefs->confirm[2] != nullptr && prefs->confirm[2]->getIndex() != 0)
    {
        DialogRequest request;
        request.title = shape.presetTitle;
        request.text = button->getButtonText();
        request.buttons = { "Ok", "Cancel" };
        request.icon = DialogRequest::Icon::question;

        if (dialogs().ask (request) != 0)
            return;
    }

    applyDynamicsPreset (*strip(), shape.presetSection, (int) std::distance (presetButtons.begin(), found));
}

// Fixed pixels on the 882-wide page: header in the left 80, output from x 801, graphs from 215 to
// 778 across; placeOwn runs last, after every shared control has its bounds.
void DynamicsPage::resized()
{
    if (! hasNode())
    {
        setVisible (false);
        return;
    }

    header.setBounds (1, 1, 80, 331);
    output.setBounds (801, 1, 80, 331);
    onSwitch.setBounds (100, 30, 78, 26);

    // Preset buttons stack 30 pixels apart from y 110: 110, 140, 170, 200.
    for (int i = 0; i < (int) presetButtons.size(); ++i)
        presetButtons[(size_t) i].setBounds (100, 110 + 30 * i, 68, 24);

    graph.setBounds (215, 32, 110, 76);
    timeCurve.setBounds (432, 32, 156, 76);
    filterCurve.setBounds (622, 32, 156, 76);
    filterSwitch.setBounds (620, 114, 43, 24);
    keySource.setBounds (712, 114, 68, 24);
    thresholdBox.setBounds (shape.thresholdBoxBounds);
    threshold.setBounds (shape.thresholdBounds);
    reductionMeter.setBounds (shape.meterBounds);

    // Each scale starts 4 pixels below its fader and is 106 high against 114, so it spans y 164 to
    // 270 inside the fader's 160 to 274; only the first scale may differ in width.
    for (size_t i = 0; i < faders.size(); ++i)
    {
        faders[i]->setBounds (shape.faderX[i], 160, 32, 114);
        scales[i]->setBounds (shape.faderX[i], 164, i == 0 ? shape.firstScaleWidth : 32, 106);
        boxes[i]->setBounds (shape.boxBounds[i]);
    }

    placeOwn();
}

// A well from x 82 to 794 lies between the side columns. Each graph gets a one-pixel frame 2
// pixels outside it: 213,30,114,80 round the graph at 215,32,110,76, and the same for the time and
// filter curves.
void DynamicsPage::paintFrames (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));
    g.fillRect (82, 3, 712, getHeight() - 6);

    g.setColour (juce::Colour (pagelook::frameColour));

    for (const auto& frame : { juce::Rectangle<int> (213, 30, 114, 80), { 430, 30, 160, 80 }, { 620, 30, 160, 80 } })
        g.drawRect (frame, 1);
}
