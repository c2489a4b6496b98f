/*
 * Shows how the selected strip feeds the bus and effect sends, in one of two views. In the channel
 * view each send gets a column of tap switches, a name label, a level fader and value box, a group
 * button for bus sends and a pan bar per linked bus pair. In the bus view there is one column of
 * tap switches per strip, all for the send of the selected bus. setChannel picks the view and
 * binds the controls, and resized applies the matching placement set. A click writes the tap into
 * one strip's send, or every strip's while the link preference is on; handleMessage keeps the
 * controls in step with local changes and meter bank 1.
 */
#include "ChannelSends.h"

#include "PageLook.h"

#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/parts/ChannelNames.h"

namespace
{
    /** The effect sends sit a little apart from the bus sends. */
    int sendX (int send)
    {
        // Send 2 sits at x 120; the first effect send, index busSendCount, gets 60 * busSendCount
        // plus 26, and every later effect send keeps that extra 26.
        return 60 * send + (send >= ChannelSends::busSendCount ? 26 : 0);
    }

    /** Effect sends have no "Sub Group" tap. */
    int tapsOfSend (int send)
    {
        // The missing tap is the last entry of tapNames, so effect sends use taps 0 to tapCount -
        // 2 and hide their last switch.
        return send < ChannelSends::busSendCount ? ChannelSends::tapCount : ChannelSends::tapCount - 1;
    }

    // Gives null for a missing tree or an index outside 0 to stripCount - 1, so callers can pass
    // computed strip numbers without checking them first.
    Cchannel* sendsStripOf (int channel)
    {
        return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
    }

    // A switch parameter counts as on only at index 1; a null parameter counts as off.
    bool sendsIsOn (const Cparam* p)
    {
        return p != nullptr && p->getIndex() == 1;
    }

    // The preference behind the link switch and the "Changes affect" caption; null while the tree
    // or its local preferences are missing.
    Cparam* sendsLinkPref()
    {
        return mixerTree != nullptr && mixerTree->localPrefs != nullptr ? mixerTree->localPrefs->sendslink : nullptr;
    }

    // The switch ends at x 906, just left of the caption that paint draws at x 910.
    constexpr int linkSwitchX = 870, linkSwitchY = 4, linkSwitchSize = 36;
}

// The order matters: a send's tap parameter holds an index into this list, and the last entry is
// the one that effect sends lack.
const char* const ChannelSends::tapNames[tapCount] = { "Input", "Pre EQ", "Post EQ", "Pre Fader", "Post Fader", "Sub Group" };

juce::String ChannelSends::sendLabelText (int send)
{
    auto* strip = sendsStripOf (ChannelIndex::firstBus + send);
    const bool busNames = mixerTree != nullptr && sendsIsOn (mixerTree->localPrefs->busnames);
    const juce::String name = strip != nullptr && strip->config->name != nullptr ? strip->config->name->getString() : "";

    // The strip's own name is used only while the bus-names preference is on and the name is not
    // empty; otherwise the label falls back to the default name of that strip.
    return busNames && name.isNotEmpty() ? name : juce::String (channelDefaultName (ChannelIndex::firstBus + send));
}

ChannelSends::ChannelSends (juce::Component* ownerComponent)
    : header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    linkSwitch.setImages (Images::get ("sends.link.normal"), Images::get ("sends.link.down"));

    // Switch k of column g is element g * tapCount + k; with the six taps, column 2 tap 3 is
    // element 15.
    for (int g = 0; g < columnCount; ++g)
        for (int k = 0; k < tapCount; ++k)
        {
            auto& s = tapSwitches[(size_t) (g * tapCount + k)];
            s = std::make_unique<juce::ToggleButton>();
            // Each column is its own radio group, so lighting one tap turns the others in that
            // column off; ids start at 1 because id 0 means no group in JUCE.
            s->setRadioGroupId (g + 1, juce::dontSendNotification);
            s->setColour (juce::ToggleButton::textColourId, juce::Colour (pagelook::textColour));
            // Every switch reports to buttonClicked; the destructor removes these listeners again.
            s->addListener (this);
            addAndMakeVisible (*s);
        }

    for (int i = 0; i < sendCount; ++i)
    {
        auto& label = sendLabels[(size_t) i];
        label = std::make_unique<NameField> (ChannelIndex::firstBus + i, 0, false);
        label->setText (sendLabelText (i));
        addAndMakeVisible (*label);

        levelFaders[(size_t) i] = std::make_unique<mFader> (3);
        addAndMakeVisible (*levelFaders[(size_t) i]);

        pagelook::styleValueBox (levelBoxes[(size_t) i]);
        addAndMakeVisible (levelBoxes[(size_t) i]);
    }

    for (auto& button : groupButtons)
    {
        button.setImages (Images::get ("sends.group.normal"), Images::get ("sends.group.down"));
        addAndMakeVisible (button);
    }

    for (auto& pan : panSliders)
    {
        pagelook::stylePanBar (pan, this);
        addAndMakeVisible (pan);
    }

    addAndMakeVisible (header);
    addAndMakeVisible (output);
    addAndMakeVisible (linkSwitch);
    // Bound once here, so the switch shows the preference as it is at construction.
    linkSwitch.setParam (sendsLinkPref());

    for (auto& box : levelBoxes)
        bindings.add (&box);

    for (auto& button : groupButtons)
        bindings.add (&button);

    for (auto& pan : panSliders)
        bindings.add (&pan);

    // The channel view: ten send columns between the two side columns.
    channelPlacements.add (&header, 1, 1, 80, 331);
    channelPlacements.add (&output, 801, 1, 80, 331);

    for (int i = 0; i < sendCount; ++i)
    {
        const int x = sendX (i);

        for (int k = 0; k < tapCount; ++k)
            channelPlacements.add (&tapSwitch (i, k), 151 + x, 11 + 17 * k, 15, 15);

        channelPlacements.add (sendLabels[(size_t) i].get(), 134 + x, 114, 46, 18);
        channelPlacements.add (&levelBoxes[(size_t) i], 132 + x, 154, 60, 17);
        channelPlacements.add (levelFaders[(size_t) i].get(), 134 + x, 170, 40, 110);
    }

    // Only bus sends get a group button, and they need no sendX offset because the effect sends
    // come after them.
    for (int j = 0; j < busSendCount; ++j)
        channelPlacements.add (&groupButtons[(size_t) j], 138 + 60 * j, 204, 36, 36);

    // Each pan bar spans two send columns (120 px), one for each bus of a pair.
    for (int j = 0; j < panCount; ++j)
        channelPlacements.add (&panSliders[(size_t) j], 147 + 120 * j, 134, 80, 19);

    // The bus view: one column of taps under each of the 21 strips.
    for (int g = 0; g < columnCount; ++g)
        for (int k = 0; k < tapCount; ++k)
            busPlacements.add (&tapSwitch (g, k), 17 + 47 * g, 58 + 43 * k, 15, 15);

    setSize (pageWidth, pageHeight);
}

ChannelSends::~ChannelSends()
{
    for (auto& s : tapSwitches)
        s->removeListener (this);
}

// Null for an unknown strip, a strip without a mix block, or a send index outside that strip's own
// send count.
Cchsend* ChannelSends::sendOf (int strip, int send) const
{
    auto* s = sendsStripOf (strip);
    return s != nullptr && s->mix != nullptr && send >= 0 && send < s->mix->sendCount ? s->mix->sends[send] : nullptr;
}

void ChannelSends::lightTap (int group, Cparam* tap)
{
    if (tap == nullptr)
        return;

    // A value outside 0 to tapCount - 1 leaves the column's switches as they were.
    const int k = (int) tap->getIndex();

    // The radio group turns the group's other switches off.
    if (k >= 0 && k < tapCount)
        tapSwitch (group, k).setToggleState (true, juce::dontSendNotification);
}

bool ChannelSends::isPairLinked (int pair) const
{
    // Pair p is linked when the first bus of the pair, strip firstBus + 2p, has its link switch
    // on; pair 1 checks firstBus + 2.
    auto* bus = sendsStripOf (ChannelIndex::firstBus + 2 * pair);
    return bus != nullptr && sendsIsOn (bus->link);
}

void ChannelSends::bindPan (int pair)
{
    auto& slider = panSliders[(size_t) pair];
    // The pan bar is bound to the pair's even send of the shown channel.
    auto* send = sendOf (channel, 2 * pair);

    if (isPairLinked (pair) && send != nullptr && send->pan != nullptr)
    {
        slider.setParam (send->pan);
    }
    else
    {
        // Unlinked pairs, or a send without a pan parameter, leave the bar unbound and hidden.
        slider.setParam (nullptr);
        slider.setVisible (false);
    }
}

void ChannelSends::setChannel (int c)
{
    channel = c;

    if (isChannelView())
    {
        setVisible (true);
        showChannelView();
        // Remembered so the bus view can mark this channel.
        lastChannelViewChannel = c;
    }
    else if (isBusView())
    {
        setVisible (true);
        showBusView();
    }
    else
    {
        setVisible (false);
        // Any index at or above firstBus draws no mark, because paint marks only channels below
        // firstBus.
        lastChannelViewChannel = ChannelIndex::mainStrip;
    }

    // Which placement set resized applies depends on the view that was just chosen.
    resized();
    repaint();
}

void ChannelSends::showChannelView()
{
    header.setVisible (true);
    output.setVisible (true);
    header.setChannel (channel);
    output.setChannel (channel);

    for (int i = 0; i < sendCount; ++i)
    {
        auto* send = sendOf (channel, i);

        // A send this strip lacks keeps whatever its column last showed.
        if (send == nullptr)
            continue;

        lightTap (i, send->tap);

        auto& label = sendLabel (i);
        auto* destination = sendsStripOf (ChannelIndex::firstBus + i);
        label.setColourIndex (destination != nullptr ? (int) destination->config->color->getIndex() : 0);
        label.setVisible (true);

        auto& fader = levelFader (i);
        auto& box = levelBoxes[(size_t) i];
        // Only bus sends can be on the sub group tap; effect sends have no switch for it.
        const bool subGroup = i < busSendCount && send->tap->getIndex() == subGroupTap;

        if (! subGroup)
        {
            fader.setParam (send->level);
            fader.resetMeters();
            box.setParam (send->level);

            if (i < busSendCount)
                groupButtons[(size_t) i].setVisible (false);
        }
        else
        {
            // Sent as a sub group, the send is switched on or off, not levelled.
            fader.setVisible (false);
            box.setVisible (false);
            groupButtons[(size_t) i].setParam (send->grpon);
        }
    }

    // In the channel view, columns from sendCount on are hidden, and effect sends hide their last
    // tap switch.
    for (int g = 0; g < columnCount; ++g)
        for (int k = 0; k < tapCount; ++k)
            tapSwitch (g, k).setVisible (g < sendCount && k < tapsOfSend (g));

    for (int j = 0; j < panCount; ++j)
        bindPan (j);
}

void ChannelSends::showBusView()
{
    header.setVisible (false);
    output.setVisible (false);

    // A bus at firstBus + 3 stands for send 3 of every strip.
    const int send = channel - ChannelIndex::firstBus;
    const int taps = tapsOfSend (send);

    for (int g = 0; g < columnCount; ++g)
    {
        for (int k = 0; k < tapCount; ++k)
            tapSwitch (g, k).setVisible (k < taps);

        if (auto* s = sendOf (g, send))
            lightTap (g, s->tap);
    }

    for (int i = 0; i < sendCount; ++i)
        sendLabel (i).setVisible (i == send);

    auto* shown = sendsStripOf (channel);
    sendLabel (send).setColourIndex (shown != nullptr ? (int) shown->config->color->getIndex() : 0);
    // The tap placements do not cover the label, so it is placed here by hand, and resized places
    // it again after each layout.
    sendLabel (send).setBounds (4, 4, 55, 36);

    for (auto& fader : levelFaders)
        fader->setVisible (false);

    for (auto& box : levelBoxes)
        box.setVisible (false);

    for (auto& button : groupButtons)
        button.setVisible (false);

    for (auto& pan : panSliders)
        pan.setVisible (false);
}

void ChannelSends::setTap (int send, int strip, int tap)
{
    // A missing send or tap parameter makes the click do nothing for that strip.
    if (auto* s = sendOf (strip, send))
        if (s->tap != nullptr)
            s->tap->setIndex (tap);
}

void ChannelSends::buttonClicked (juce::Button* button)
{
    // A click on an unlit switch also reports the group's lit switch going off: only the switch
    // that is on now names a tap.
    if (! button->getToggleState())
        return;

    int n = 0;

    // A linear search for the clicked switch; with the layout g * tapCount + k, n = 15 gives
    // column 2, tap 3.
    while (n < (int) tapSwitches.size() && tapSwitches[(size_t) n].get() != button)
        ++n;

    if (n == (int) tapSwitches.size() || ! (isChannelView() || isBusView()))
        return;

    const int group = n / tapCount;
    const int tap = n % tapCount;
    const bool allChannels = sendsIsOn (sendsLinkPref());

    // The group is the send in the channel view and the channel in the bus view.
    const int send = isChannelView() ? group : channel - ChannelIndex::firstBus;
    const int strip = isChannelView() ? channel : group;

    if (allChannels)
    {
        // With the link preference on, the same tap goes to this send on each strip from 0 to
        // columnCount - 1.
        for (int s = 0; s < columnCount; ++s)
            setTap (send, s, tap);
    }
    else
    {
        setTap (send, strip, tap);
    }
}

bool ChannelSends::handleMessage (const ChangeEntry& entry)
{
    // Only meter group 1 is read: index 0 feeds the two side columns and index 1 feeds the send
    // faders.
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
        else if (entry.index == 1)
        {
            // Values 26-35: the levels of the buses and effect sends.
            for (int i = 0; i < sendCount; ++i)
                levelFader (i).setLevel (0, values[26 + i]);
        }

        // Meter and change handling both end in false, so the change is never reported as
        // consumed.
        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    // The link preference is checked before the view, so its switch and caption follow it in
    // either view.
    if (linkSwitch.isBoundTo (entry.data))
    {
        linkSwitch.refresh();
        repaint();     // the caption under the switch follows it
        return false;
    }

    if (isChannelView())
    {
        const int index = entry.index;

        // A change on a bus or effect strip touches its label colour or name, or, for the even bus
        // of a pair, whether the pan bar is bound.
        if (index >= ChannelIndex::firstBus && index < ChannelIndex::mainStrip)
        {
            const int i = index - ChannelIndex::firstBus;
            auto* strip = sendsStripOf (index);

            if (strip == nullptr)
                return false;

            if (entry.data == strip->config->color)
            {
                sendLabel (i).setColourIndex ((int) strip->config->color->getIndex());
            }
            else if (entry.data == strip->config->name)
            {
                sendLabel (i).setText (sendLabelText (i));
            }
            else if (i < busSendCount && (i & 1) == 0 && entry.data == strip->link)
            {
                bindPan (i / 2);
                repaint();
            }

            return false;
        }

        // Beyond that, only send parameters of the shown channel matter here.
        if (index != channel || entry.group != kindSend)
            return false;

        bool handled = false;

        // A level change refreshes both the fader and its value box, and the tap search below is
        // then skipped.
        for (int i = 0; i < sendCount && ! handled; ++i)
            if (levelFader (i).getParam() == entry.data)
            {
                levelFader (i).refresh();
                levelBoxes[(size_t) i].refresh();
                handled = true;
            }

        for (int i = 0; i < sendCount && ! handled; ++i)
        {
            auto* send = sendOf (channel, i);

            if (send != nullptr && send->tap == entry.data)
            {
                lightTap (i, send->tap);

                // Onto or off "Sub Group" the level and the group switch change places.
                if (i < busSendCount)
                    setChannel (channel);

                handled = true;
            }
        }

        for (auto& button : groupButtons)
            if (button.isBoundTo (entry.data))
                button.refresh();

        for (auto& pan : panSliders)
            if (pan.isBoundTo (entry.data))
                pan.refresh();

        return false;
    }

    // In the bus view only a tap change is shown: the first strip whose send uses that parameter
    // is relit.
    if (isBusView() && entry.group == kindSend)
    {
        const int send = channel - ChannelIndex::firstBus;

        for (int g = 0; g < columnCount; ++g)
            if (auto* s = sendOf (g, send); s != nullptr && s->tap == entry.data)
            {
                lightTap (g, s->tap);
                break;
            }
    }

    return false;
}

void ChannelSends::resized()
{
    if (isBusView())
        busPlacements.apply();
    else
        channelPlacements.apply();

    if (isBusView())
        sendLabel (channel - ChannelIndex::firstBus).setBounds (4, 4, 55, 36);

    // The link switch keeps the same place in both views.
    linkSwitch.setBounds (linkSwitchX, linkSwitchY, linkSwitchSize, linkSwitchSize);
}

void ChannelSends::paint (juce::Graphics& g)
{
    using J = juce::Justification;
    g.fillAll (juce::Colour (pagelook::pageColour));

    if (isChannelView())
    {
        g.setColour (juce::Colour (pagelook::wellColour));
        g.fillRect (82, 3, 712, getHeight() - 6);

        g.setColour (juce::Colour (pagelook::textColour));
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));

        for (int k = 0; k < tapCount; ++k)
        {
            // The left column names every tap for the bus sends; the right column leaves out the
            // last tap, which effect sends lack.
            g.drawText (tapNames[k], 84, 10 + 17 * k, 64, 17, J::centredRight, true);

            if (k < tapCount - 1)
                g.drawText (tapNames[k], 732, 10 + 17 * k, 64, 17, J::centredLeft, true);
        }

        // Lines join the switches of one tap across neighbouring sends, not from "Bus 6" to "FX 1".
        for (int i = 0; i < sendCount - 1; ++i)
        {
            // Skipping the last bus send keeps the lines from joining the last bus to the first
            // effect send.
            if (i == busSendCount - 1)
                continue;

            const int taps = i < busSendCount ? tapCount : tapCount - 1;

            for (int k = 0; k < taps; ++k)
                g.fillRect (176 + sendX (i), 18 + 17 * k, 24, 1);
        }

        for (int i = 0; i < sendCount; ++i)
            g.drawText (channelDefaultName (ChannelIndex::firstBus + i), 140 + sendX (i), 280, 40, 18, J::centred, true);

        const auto chain = Images::get ("main.linkMark");

        // A chain mark sits over each bus pair whose link is on, matching the pairs that bindPan
        // binds.
        for (int j = 0; j < panCount; ++j)
            if (isPairLinked (j))
                g.drawImage (chain, juce::Rectangle<float> (177.0f + 120.0f * (float) j, 113.0f, 20.0f, 20.0f));
    }
    else if (isBusView())
    {
        const int bands = tapsOfSend (channel - ChannelIndex::firstBus);
        g.setColour (juce::Colour (pagelook::wellColour));

        for (int n = 0; n < bands; ++n)
            g.fillRect (4, 44 + 43 * n, getWidth() - 8, 40);

        // The channel last shown in the channel view stands out as a gap in the bands.
        if (lastChannelViewChannel < ChannelIndex::firstBus)
        {
            g.setColour (juce::Colour (pagelook::pageColour));
            g.fillRect (47 * lastChannelViewChannel, 44, 47, getHeight() - 40);
        }

        g.setColour (juce::Colour (pagelook::textColour));
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));

        for (int n = 0; n < bands; ++n)
            g.drawText (tapNames[n], 15, 43 + 43 * n, 70, 17, J::centredLeft, true);
    }

    g.setColour (juce::Colour (pagelook::textColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Changes affect", 910, 4, 100, 18, J::centredLeft, true);
    // The caption reads the switch's toggle state, which is why a change of the preference
    // repaints the page.
    g.drawText (linkSwitch.getToggleState() ? "all channels" : "selected chn.", 910, 22, 80, 18, J::centredLeft, true);
}
