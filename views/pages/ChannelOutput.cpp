#include "ChannelOutput.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/parts/NameField.h"

namespace
{
    constexpr juce::uint32 circleColour = 0xff515050;
    constexpr juce::uint32 circleOnColour = 0xff42f2e8;
    constexpr juce::uint32 circleText = 0xffededed;
    constexpr juce::uint32 circleOnText = 0xff111111;
    constexpr juce::uint32 muteOnText = 0xffff4242;

    const char* const automixNames[] = { "X", "Y" };
    const char* const groupNumbers[] = { "1", "2", "3", "4" };

    /** Shows a parameter's index in a button without touching the parameter. */
    int indexOf (const Cparam* p)
    {
        return p != nullptr ? (int) p->getIndex() : 0;
    }
}

std::pair<juce::Colour, juce::Colour> ChannelOutput::dcaOnColours (int c)
{
    c &= 15;
    const juce::Colour grey (0xff808080), black (0xff000000);

    // The first eight colours light the body, the other eight the text on a dark body.
    if (c < 8)
        return { NameField::paletteColour (c), c == 0 ? grey : black };

    return { c == 8 ? grey : black, NameField::paletteColour (c - 8) };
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

    for (int i = 0; i < 2; ++i)
        automixButtons[(size_t) i].setButtonText (automixNames[i]);

    for (int i = 0; i < groupCount; ++i)
    {
        dcaButtons[(size_t) i].setButtonText (groupNumbers[i]);
        muteButtons[(size_t) i].setButtonText (groupNumbers[i]);
        muteButtons[(size_t) i].setColour (juce::TextButton::textColourOnId, juce::Colour (muteOnText));
    }

    for (juce::Button* b : { (juce::Button*) &automixButtons[0], (juce::Button*) &automixButtons[1],
                             (juce::Button*) &dcaButtons[0], (juce::Button*) &dcaButtons[1],
                             (juce::Button*) &dcaButtons[2], (juce::Button*) &dcaButtons[3] })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (circleColour));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (circleOnColour));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (circleText));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (circleOnText));
    }

    addAndMakeVisible (lrButton);
    addAndMakeVisible (panBox);
    addAndMakeVisible (panSlider);
    addAndMakeVisible (weightScale);
    addAndMakeVisible (weightFader);
    addAndMakeVisible (automixMeter);
    addAndMakeVisible (weightBox);

    for (auto& b : automixButtons)
    {
        addAndMakeVisible (b);
        b.addListener (this);
    }

    for (int i = 0; i < groupCount; ++i)
    {
        addAndMakeVisible (dcaButtons[(size_t) i]);
        addAndMakeVisible (muteButtons[(size_t) i]);
        dcaButtons[(size_t) i].addListener (this);
        muteButtons[(size_t) i].addListener (this);
    }

    addAndMakeVisible (header);
    addAndMakeVisible (output);

    // Channel 0's pan and weight until the channel area binds the page.
    if (auto* first = strip())
    {
        panSlider.setParam (first->mix->pan);
        weightFader.setParam (first->automix->weight);
    }

    bindings.add ({ &lrButton, &panBox, &panSlider, &weightFader, &weightBox });

    placements = {
        { &header, 1, 1, 80, 331 },
        { &output, 801, 1, 80, 331 },
        { &lrButton, 250, 78, 24, 24 },
        { &panBox, 240, 150, 43, 19 },
        { &panSlider, 154, 174, 215, 60 },
        { &automixButtons[0], 656, 110, 24, 24 },
        { &automixButtons[1], 724, 110, 24, 24 },
        { &weightBox, 642, 144, 62, 17 },
        { &weightFader, 652, 160, 32, 114 },
        { &weightScale, 652, 164, 47, 106 },
        { &automixMeter, 720, 168, 42, 102 },
    };

    for (int i = 0; i < groupCount; ++i)
    {
        placements.add (&dcaButtons[(size_t) i], 470, 110 + 34 * i, 24, 24);
        placements.add (&muteButtons[(size_t) i], 540, 110 + 34 * i, 24, 24);
    }

    setSize (pageWidth, pageHeight);
}

ChannelOutput::~ChannelOutput()
{
    for (auto& b : automixButtons)
        b.removeListener (this);

    for (int i = 0; i < groupCount; ++i)
    {
        dcaButtons[(size_t) i].removeListener (this);
        muteButtons[(size_t) i].removeListener (this);
    }
}

Cchannel* ChannelOutput::strip() const
{
    return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
}

void ChannelOutput::showAutomixGroup()
{
    GroupButtons::showAutomixGroup (automixButtons, strip(), isInputChannel());
}

void ChannelOutput::showDcas()
{
    GroupButtons::showDcas (dcaButtons, strip());
}

void ChannelOutput::showMutes()
{
    GroupButtons::showMutes (muteButtons, strip());
}

void ChannelOutput::showGroups()
{
    showDcas();
    showMutes();

    for (int i = 0; i < groupCount; ++i)
    {
        dcaButtons[(size_t) i].setVisible (true);
        muteButtons[(size_t) i].setVisible (true);
    }
}

void ChannelOutput::setChannel (int c)
{
    channel = c;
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
        for (juce::Component* hidden : { (juce::Component*) &lrButton, (juce::Component*) &panSlider, (juce::Component*) &panBox,
                                         (juce::Component*) &automixButtons[0], (juce::Component*) &automixButtons[1],
                                         (juce::Component*) &weightFader, (juce::Component*) &weightBox,
                                         (juce::Component*) &weightScale, (juce::Component*) &automixMeter })
            hidden->setVisible (false);

        showGroups();
        repaint();
        return;
    }

    const bool mainStrip = c == ChannelIndex::mainStrip;

    if (mainStrip)
        lrButton.setVisible (false);
    else
        lrButton.setParam (s->mix->lr);

    panSlider.setParam (s->mix->pan);
    panBox.setParam (s->mix->pan);

    const bool input = isInputChannel();

    for (auto& b : automixButtons)
        b.setVisible (input);

    if (input)
    {
        showAutomixGroup();
        weightFader.setParam (s->automix->weight);
        weightBox.setParam (s->automix->weight);
        automixMeter.reset();
    }

    for (juce::Component* automixPart : { (juce::Component*) &weightFader, (juce::Component*) &weightBox,
                                          (juce::Component*) &weightScale, (juce::Component*) &automixMeter })
        automixPart->setVisible (input);

    if (mainStrip)
    {
        for (int i = 0; i < groupCount; ++i)
        {
            dcaButtons[(size_t) i].setVisible (false);
            muteButtons[(size_t) i].setVisible (false);
        }
    }
    else
    {
        showGroups();
    }

    repaint();
}

bool ChannelOutput::handleMessage (const ChangeEntry& entry)
{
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
        else if (entry.index == 7 && isInputChannel())
        {
            // The reduction shows only while the channel's automix group is switched on.
            auto* s = strip();
            const int group = s != nullptr ? indexOf (s->automix->group) : 0;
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

    if (bindings.refreshFor (entry))
        return false;

    auto* s = strip();

    switch (entry.group)
    {
        case kindAutomix:
            if (isInputChannel() && s != nullptr && entry.index == channel && entry.data == s->automix->group)
                showAutomixGroup();
            break;

        case kindMix:
            if (hasGroups() && s != nullptr && s->grp != nullptr && entry.index == channel)
            {
                if (entry.data == s->grp->dca)
                    showDcas();
                else if (entry.data == s->grp->mute)
                    showMutes();
            }
            break;

        case kindStripConfig:
            for (int k = 0; k < groupCount && mixerTree != nullptr; ++k)
            {
                auto* dca = mixerTree->dcas[k];

                if (dca != nullptr && entry.data == dca->config->color)
                {
                    const auto colours = dcaOnColours (indexOf (dca->config->color));
                    dcaButtons[(size_t) k].setColour (juce::TextButton::buttonOnColourId, colours.first);
                    dcaButtons[(size_t) k].setColour (juce::TextButton::textColourOnId, colours.second);
                }
            }
            break;

        default:
            break;
    }

    return false;
}

void ChannelOutput::buttonClicked (juce::Button* button)
{
    auto* s = strip();

    if (s == nullptr)
        return;

    for (int i = 0; i < 2; ++i)
        if (button == &automixButtons[(size_t) i] && isInputChannel())
        {
            auto* group = s->automix->group;
            group->setIndex (juce::jlimit (group->minIndex, group->maxIndex,
                                           indexOf (group) == i + 1 ? 0 : i + 1));
            return;
        }

    if (s->grp == nullptr || s->grp->dca == nullptr)
        return;

    for (int i = 0; i < groupCount; ++i)
    {
        if (button == &dcaButtons[(size_t) i])
        {
            s->grp->dca->setIndex (dcaMaskAfterClick (indexOf (s->grp->dca), i));
            return;
        }

        if (button == &muteButtons[(size_t) i])
        {
            s->grp->mute->setIndex (muteMaskAfterClick (indexOf (s->grp->mute), i));
            return;
        }
    }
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
    const bool mainAssignable = channel >= 0 && channel < ChannelIndex::firstFxSend;

    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));

    if (! effectSend)
        g.fillRect (82, 3, 354, getHeight() - 6);

    g.fillRect (440, 3, 354, getHeight() - 6);

    using pagelook::Caption;
    using J = juce::Justification;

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
