/*
 * Drives the Main page for one channel. setChannel binds the pan, main stereo switch and automix
 * weight controls to the selected strip, and shows or hides parts by kind of channel: effect send,
 * main strip or input. handleMessage feeds meter bank 0 to both side columns and the automix meter
 * from bank 7. It offers any other local change to the binding set first and then to the group
 * buttons. paint draws the wells and captions using the same channel tests, and resized applies
 * the fixed placements table.
 */
#include "ChannelOutput.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

namespace
{
    // A missing parameter counts as index 0, which the reduction code treats as having no automix
    // group.
    int channelOutputIndexOf (const Cparam* p)
    {
        return p != nullptr ? (int) p->getIndex() : 0;
    }
}

ChannelOutput::ChannelOutput (juce::Component* ownerComponent)
    : header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    lrButton.setImages (Images::get ("output.lr.normal"), Images::get ("output.lr.down"));
    lrButton.setClickingTogglesState (true);

    pagelook::styleValueBox (panBox);
    pagelook::styleValueBox (weightBox);
    pagelook::stylePanBar (panSlider, this);
    pagelook::styleFader (weightFader);

    automixMeter.showLabels = true;
    weightScale.setLabelsLit (true);

    addAndMakeVisible (lrButton);
    addAndMakeVisible (panBox);
    addAndMakeVisible (panSlider);
    addAndMakeVisible (weightScale);
    addAndMakeVisible (weightFader);
    addAndMakeVisible (automixMeter);
    addAndMakeVisible (weightBox);
    groups.addTo (*this);
    addAndMakeVisible (header);
    addAndMakeVisible (output);

    // Channel 0's pan and weight until the channel area binds the page.
    if (auto* first = strip())
    {
        panSlider.setParam (first->mix->pan);
        weightFader.setParam (first->automix->weight);
    }

    // Only these five controls are in the binding set; handleMessage passes a local change to the
    // group buttons when refreshFor returns false for it.
    bindings.add ({ &lrButton, &panBox, &panSlider, &weightFader, &weightBox });

    // Each entry is a component and its x, y, width and height in page pixels; the header and
    // output columns run the full height at the left and right edges.
    placements = {
        { &header, 1, 1, 80, 331 },
        { &output, 801, 1, 80, 331 },
        { &lrButton, 250, 78, 24, 24 },
        { &panBox, 240, 150, 43, 19 },
        { &panSlider, 154, 174, 215, 60 },
        { &groups.automixButtons[0], 656, 110, 24, 24 },
        { &groups.automixButtons[1], 724, 110, 24, 24 },
        { &weightBox, 642, 144, 62, 17 },
        { &weightFader, 652, 160, 32, 114 },
        { &weightScale, 652, 164, 47, 106 },
        { &automixMeter, 720, 168, 42, 102 },
    };

    // The DCA and mute buttons stack in two columns at x 470 and 540, 34 px apart; for example,
    // group 2 lands at y 110 + 68 = 178.
    for (int i = 0; i < groupCount; ++i)
    {
        placements.add (&groups.dcaButtons[(size_t) i], 470, 110 + 34 * i, 24, 24);
        placements.add (&groups.muteButtons[(size_t) i], 540, 110 + 34 * i, 24, 24);
    }

    setSize (pageWidth, pageHeight);
}

ChannelOutput::~ChannelOutput() = default;

Cchannel* ChannelOutput::strip() const
{
    // Null for channels from stripCount up, or before the tree exists; setChannel hides the page
    // on null.
    return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
}

void ChannelOutput::showGroups()
{
    groups.showDcas();
    groups.showMutes();
    groups.setGroupsVisible (true);
}

void ChannelOutput::setChannel (int c)
{
    channel = c;
    // The group buttons get the channel before the null check, so they track it even while the
    // page is hidden.
    groups.setChannel (c);
    auto* s = strip();

    if (s == nullptr)
    {
        setVisible (false);
        repaint();
        return;
    }

    setVisible (true);
    header.setChannel (c);
    output.setChannel (c);

    // The buttons show what the tree holds; showing a channel writes nothing, so selecting one
    // sends nothing to the mixer.
    if (isEffectSend())
    {
        // An effect send has no main output or automix: only its DCA and mute groups stay visible.
        groups.setAutomixVisible (false);

        for (juce::Component* hidden : { (juce::Component*) &lrButton, (juce::Component*) &panSlider, (juce::Component*) &panBox,
                                         (juce::Component*) &weightFader, (juce::Component*) &weightBox,
                                         (juce::Component*) &weightScale, (juce::Component*) &automixMeter })
            hidden->setVisible (false);

        showGroups();
        repaint();
        return;
    }

    // On the main strip the LR switch is hidden, and the pan control is captioned Balance in
    // paint.
    const bool mainStrip = c == ChannelIndex::mainStrip;

    if (mainStrip)
        lrButton.setVisible (false);
    else
        lrButton.setParam (s->mix->lr);

    panSlider.setParam (s->mix->pan);
    panBox.setParam (s->mix->pan);

    // Automix applies only to channels 0 to inputCount - 1.
    const bool input = isInputChannel();
    groups.setAutomixVisible (input);

    if (input)
    {
        groups.showAutomixGroup();
        weightFader.setParam (s->automix->weight);
        weightBox.setParam (s->automix->weight);
        // Emptied so the previous channel's gain reduction does not stay on the meter.
        automixMeter.reset();
    }

    for (juce::Component* automixPart : { (juce::Component*) &weightFader, (juce::Component*) &weightBox,
                                          (juce::Component*) &weightScale, (juce::Component*) &automixMeter })
        automixPart->setVisible (input);

    if (mainStrip)
        groups.setGroupsVisible (false);
    else
        showGroups();

    repaint();
}

bool ChannelOutput::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeMeter)
    {
        // Only group 1 meter entries that carry a data block are used.
        if (entry.group != 1 || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        // Bank 0 feeds the level meters in both side columns.
        if (entry.index == 0)
        {
            header.setLevels (values);
            output.setLevels (values);
        }
        else if (entry.index == 7 && isInputChannel())
        {
            // The reduction shows only while the channel's automix group is switched on.
            auto* s = strip();
            // Automix group index 1 uses the X enable and 2 the Y enable; any other index has no
            // enable switch, so the meter is reset. Bank 7 is indexed by channel, one reduction
            // value per input.
            const int group = s != nullptr ? channelOutputIndexOf (s->automix->group) : 0;
            auto* config = mixerTree->config;
            const Cparam* enable = group == 1 ? config->amixenableX : group == 2 ? config->amixenableY : nullptr;

            if (enable != nullptr && enable->getIndex() == 1)
                automixMeter.setLevel (0, values[channel]);
            else
                automixMeter.reset();
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    // The binding set refreshes the bound controls it recognises; any other entry goes to the DCA,
    // mute and automix buttons.
    if (! bindings.refreshFor (entry))
        groups.handleChange (entry);

    return false;
}

void ChannelOutput::resized()
{
    placements.apply();
}

void ChannelOutput::paint (juce::Graphics& g)
{
    const bool effectSend = isEffectSend();
    const bool mainStrip = channel == ChannelIndex::mainStrip;
    const bool input = isInputChannel();
    // Channels below the first effect send are the ones that can be assigned to the main stereo
    // bus.
    const bool mainAssignable = channel >= 0 && channel < ChannelIndex::firstFxSend;

    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));

    // The left well behind the main output section is skipped for effect sends; the right well
    // behind the groups is always drawn.
    if (! effectSend)
        g.fillRect (82, 3, 354, getHeight() - 6);

    g.fillRect (440, 3, 354, getHeight() - 6);

    using pagelook::Caption;
    using J = juce::Justification;

    // Each caption's last field is one of the channel tests above. Panorama and Balance share one
    // position, and the test picks which text is used for the channel shown.
    const Caption captions[] = {
        { "Main Output", { 206, 16, 122, 18 }, true, J::centred, ! effectSend },
        { "Group Assignments", { 546, 16, 140, 18 }, true, J::centred, true },
        { "DCA", { 452, 70, 60, 18 }, true, J::centred, ! mainStrip },
        { "Mute", { 522, 70, 60, 18 }, true, J::centred, ! mainStrip },
        { "Group", { 452, 84, 60, 18 }, true, J::centred, ! mainStrip },
        { "Group", { 522, 84, 60, 18 }, true, J::centred, ! mainStrip },
        { "Auto Mix", { 662, 70, 80, 18 }, true, J::centred, input },
        { "Main Stereo", { 232, 56, 120, 18 }, false, J::centredLeft, mainAssignable },
        { "Panorama", { 236, 124, 100, 18 }, false, J::centredLeft, mainAssignable },
        { "Balance", { 236, 124, 100, 18 }, false, J::centredLeft, mainStrip },
        { "Assign", { 662, 98, 80, 18 }, false, J::centred, input },
        { "Weight", { 650, 274, 60, 18 }, false, J::centredLeft, input },
        { "GR", { 728, 274, 40, 18 }, false, J::centredLeft, input },
    };

    pagelook::drawCaptions (g, captions);
}
