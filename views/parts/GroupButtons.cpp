/*
 * Keeps one strip's ten group buttons in step with the mixer tree and writes clicks back to it.
 * setChannel only stores the index. The show functions read the strip through strip(), which
 * yields null outside 0 to stripCount - 1 or before the tree exists, and light buttons from the
 * stored parameter indexes. handleChange compares an entry's data pointer with the strip's own
 * parameters before re-lighting. buttonClicked turns a click into a new automix group, DCA mask or
 * mute mask through setIndex. Clicks reach this object only after addTo has registered it as
 * listener.
 */
#include "GroupButtons.h"

#include "controls/StripPalette.h"
#include "model/mixer/ChannelIndex.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr juce::uint32 circleColour = 0xff515050;
    constexpr juce::uint32 circleOnColour = 0xff42f2e8;
    constexpr juce::uint32 circleText = 0xffededed;
    constexpr juce::uint32 circleOnText = 0xff111111;
    constexpr juce::uint32 muteOnText = 0xffff4242;

    const char* const automixNames[] = { "X", "Y" };
    const char* const groupNumbers[] = { "1", "2", "3", "4" };

    // A null parameter reads as index 0, which shows as no automix group and an empty mask.
    int groupButtonsIndexOf (const Cparam* p)
    {
        return p != nullptr ? (int) p->getIndex() : 0;
    }

    // Bit i of the mask lights button i: mask 5 lights the buttons captioned "1" and "3" (indices
    // 0 and 2) and clears the rest.
    template <class Button>
    void lightMask (std::array<Button, GroupButtons::groupCount>& buttons, int mask)
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i].setToggleState ((mask & (1 << i)) != 0, juce::dontSendNotification);
    }

    void styleCircle (gButton& b, const char* text)
    {
        b.setButtonText (text);
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (circleColour));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (circleOnColour));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (circleText));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (circleOnText));
    }
}

GroupButtons::GroupButtons()
{
    for (size_t i = 0; i < automixButtons.size(); ++i)
        styleCircle (automixButtons[i], automixNames[i]);

    for (size_t i = 0; i < (size_t) groupCount; ++i)
    {
        styleCircle (dcaButtons[i], groupNumbers[i]);
        // Mute buttons keep their default colours except the on-text colour.
        muteButtons[i].setButtonText (groupNumbers[i]);
        muteButtons[i].setColour (juce::TextButton::textColourOnId, juce::Colour (muteOnText));
    }
}

GroupButtons::~GroupButtons()
{
    // The listeners were added in addTo, so they are removed here before the member buttons are
    // destroyed.
    for (auto& b : automixButtons)
        b.removeListener (this);

    for (size_t i = 0; i < (size_t) groupCount; ++i)
    {
        dcaButtons[i].removeListener (this);
        muteButtons[i].removeListener (this);
    }
}

void GroupButtons::addTo (juce::Component& page)
{
    for (auto& b : automixButtons)
    {
        page.addAndMakeVisible (b);
        b.addListener (this);
    }

    for (size_t i = 0; i < (size_t) groupCount; ++i)
    {
        page.addAndMakeVisible (dcaButtons[i]);
        page.addAndMakeVisible (muteButtons[i]);
        dcaButtons[i].addListener (this);
        muteButtons[i].addListener (this);
    }
}

void GroupButtons::setChannel (int c)
{
    channel = c;
}

Cchannel* GroupButtons::strip() const
{
    // channels is indexed only for 0 to stripCount - 1; the initial -1 yields null.
    return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
}

bool GroupButtons::isInput() const noexcept
{
    return channel >= 0 && channel < ChannelIndex::inputCount;
}

bool GroupButtons::hasGroups() const noexcept
{
    // handleChange follows DCA and mute masks only for strips below mainStrip.
    return channel >= 0 && channel < ChannelIndex::mainStrip;
}

void GroupButtons::showAutomixGroup()
{
    auto* s = strip();
    // Automix group 0 means none, 1 lights X and 2 lights Y. A strip other than an input always
    // shows none.
    const int group = isInput() && s != nullptr && s->automix != nullptr ? groupButtonsIndexOf (s->automix->group) : 0;

    for (size_t i = 0; i < automixButtons.size(); ++i)
        automixButtons[i].setToggleState (group == (int) i + 1, juce::dontSendNotification);
}

void GroupButtons::showDcas()
{
    auto* s = strip();
    lightMask (dcaButtons, s != nullptr && s->grp != nullptr ? groupButtonsIndexOf (s->grp->dca) : 0);
}

void GroupButtons::showMutes()
{
    auto* s = strip();
    lightMask (muteButtons, s != nullptr && s->grp != nullptr ? groupButtonsIndexOf (s->grp->mute) : 0);
}

void GroupButtons::colourDca (int dca)
{
    auto* node = mixerTree != nullptr && dca >= 0 && dca < groupCount ? mixerTree->dcas[dca] : nullptr;

    if (node == nullptr)
        return;

    // dcaOnColours turns the DCA's colour index into a button and text colour pair, which show
    // only while the button is on.
    const auto colours = dcaOnColours (groupButtonsIndexOf (node->config->color));
    dcaButtons[(size_t) dca].setColour (juce::TextButton::buttonOnColourId, colours.button);
    dcaButtons[(size_t) dca].setColour (juce::TextButton::textColourOnId, colours.text);
}

void GroupButtons::setAutomixVisible (bool shouldShow)
{
    for (auto& b : automixButtons)
        b.setVisible (shouldShow);
}

void GroupButtons::setGroupsVisible (bool shouldShow)
{
    for (size_t i = 0; i < (size_t) groupCount; ++i)
    {
        dcaButtons[i].setVisible (shouldShow);
        muteButtons[i].setVisible (shouldShow);
    }
}

bool GroupButtons::handleChange (const ChangeEntry& entry)
{
    // Only local change entries are followed; an entry's data is matched by pointer against the
    // tree's parameters.
    if (entry.kind != changeLocal)
        return false;

    auto* s = strip();
    const auto* q = entry.data;

    switch (entry.group)
    {
        case kindAutomix:
            // The entry must name this strip and carry this strip's own automix group parameter.
            if (isInput() && s != nullptr && s->automix != nullptr && entry.index == channel && q == s->automix->group)
            {
                showAutomixGroup();
                return true;
            }
            break;

        case kindMix:
            if (hasGroups() && s != nullptr && s->grp != nullptr && entry.index == channel)
            {
                if (q == s->grp->dca)
                {
                    showDcas();
                    return true;
                }

                if (q == s->grp->mute)
                {
                    showMutes();
                    return true;
                }
            }
            break;

        case kindStripConfig:
            // A colour entry is checked against all four DCAs regardless of the entry's index, so
            // a colour change on any DCA recolours its button.
            for (int k = 0; k < groupCount && mixerTree != nullptr; ++k)
                if (mixerTree->dcas[k] != nullptr && q == mixerTree->dcas[k]->config->color)
                {
                    colourDca (k);
                    return true;
                }
            break;

        default:
            break;
    }

    return false;
}

void GroupButtons::buttonClicked (juce::Button* button)
{
    auto* s = strip();

    if (s == nullptr)
        return;

    for (size_t i = 0; i < automixButtons.size(); ++i)
        if (button == &automixButtons[i] && isInput() && s->automix != nullptr)
        {
            auto* group = s->automix->group;
            // Clicking the lit automix button clears the group to 0; clicking the other sets it to
            // i + 1, clamped to the parameter's range. With Y (2) lit, a click on X sets 1.
            group->setIndex (juce::jlimit (group->minIndex, group->maxIndex, groupButtonsIndexOf (group) == (int) i + 1 ? 0 : (int) i + 1));
            return;
        }

    if (s->grp == nullptr || s->grp->dca == nullptr)
        return;

    for (int i = 0; i < groupCount; ++i)
    {
        if (button == &dcaButtons[(size_t) i])
        {
            // A DCA click makes an exclusive mask: with mask 0b0010, a click on DCA 1 (bit 0)
            // gives 0b0001 and a click on DCA 2 gives 0.
            s->grp->dca->setIndex (dcaMaskAfterClick (groupButtonsIndexOf (s->grp->dca), i));
            return;
        }

        if (button == &muteButtons[(size_t) i])
        {
            // A mute click toggles one bit and keeps the others: mask 0b0101 clicked on group 2
            // (bit 1) gives 0b0111.
            s->grp->mute->setIndex (muteMaskAfterClick (groupButtonsIndexOf (s->grp->mute), i));
            return;
        }
    }
}
