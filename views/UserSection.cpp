/*
 * Shows one user layer, or the DCA spill layer, as a row of slots, each holding a channel strip
 * and a mixer strip built for the channel stored in that layer's preference node. rebuild and
 * takeCount keep the built row in step with the node's channel list and count; the spill layer
 * first writes its row there from the active DCA's members. handleMessage routes meter blocks and
 * local parameter changes to the strips showing the changed channel, and rebuilds or resizes when
 * the row or view changes. resized sizes the panel from its row, and fitWindow makes the window
 * follow.
 */
#include "UserSection.h"

#include "controls/Cuserchnselect.h"
#include "controls/UserDcaSelect.h"
#include "controls/WindowFunctions.h"
#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/strips/StripPanelFrame.h"

namespace
{
    // handleMessage ignores meter blocks of any other group; within this group the entry index
    // names the bank.
    constexpr int userSectionMeterGroup = 1;
    constexpr int lastReturn = ChannelIndex::firstBus - 1;
    constexpr int lastSpillMember = ChannelIndex::mainStrip - 1;   // the DCAs take strips 0-30
    constexpr int buttonSize = 36;
    constexpr int fullHeight = 690;
    constexpr int faderHeight = 374;

    // Dereferences the local preferences without a check, so every caller needs mixerTree set;
    // only handleMessage tests it.
    Clocalprefs& prefs() { return *mixerTree->localPrefs; }

    /** The DCA mask of a strip that can join a DCA (0-30), else 0. */
    int dcaMaskOf (int channel)
    {
        if (channel < 0 || channel > lastSpillMember)
            return 0;

        const auto* grp = mixerTree->channels[channel]->grp;
        return grp != nullptr && grp->dca != nullptr ? (int) grp->dca->getIndex() : 0;
    }

    /** Where a strip's level bars and gain reduction come from in meter banks 1 and 7. */
    void feedLevels (ChannelStrip& strip, int channel, const MeterValue* values)
    {
        if (channel < ChannelIndex::inputCount)
        {
            strip.fader.setLevel (0, values[channel]);
        }
        else if (channel <= lastReturn)
        {
            // The second return (k = 1) reads values 18 and 19 for its two bars.
            const int k = channel - ChannelIndex::firstReturn;
            strip.fader.setLevel (0, values[16 + 2 * k]);
            strip.fader.setLevel (1, values[17 + 2 * k]);
        }
        else if (channel < ChannelIndex::mainStrip)
        {
            strip.fader.setLevel (0, values[26 + channel - ChannelIndex::firstBus]);
        }
        else if (channel == ChannelIndex::mainStrip)
        {
            strip.fader.setLevel (0, values[36]);
            strip.fader.setLevel (1, values[37]);
        }
    }
}

//==============================================================================
UserSection::UserSection (juce::Component* ownerComponent, int userLayer)
    : layer (juce::jlimit (0, spillLayer, userLayer)),
      owner (ownerComponent)
{
    setName ("User Section");
    slotChannels.fill (emptySlot);

    auto& layerNode = node();
    // No strips are built here. Until rebuild or takeCount runs, a nonzero count leaves slots
    // without strips, which isRowCurrent reports as stale.
    usedSlots = juce::jlimit (0, slotCount, (int) layerNode.count->getIndex());
    mixerView = layerNode.showmix->getIndex() > 0;

    selectButton.setImages (Images::get ("user.select.normal"), Images::get ("user.select.pressed"));
    moveButton.setImages (Images::get ("user.move.normal"), Images::get ("user.move.pressed"));
    mixerViewButton.setImages (Images::get ("user.mixerView.normal"), Images::get ("user.mixerView.pressed"));

    selectButton.addListener (this);
    moveButton.addListener (this);
    // On the spill layer the move button stays off and only opens the DCA selector, so no drag
    // overlay appears there.
    moveButton.setClickingTogglesState (layer != spillLayer);
    mixerViewButton.setParam (layerNode.showmix);

    for (auto* b : { &selectButton, &mixerViewButton, &moveButton })
        addAndMakeVisible (*b);

    setSize (128, mixerView ? fullHeight : faderHeight);
}

UserSection::~UserSection()
{
    selectButton.removeListener (this);
    moveButton.removeListener (this);
}

Cuserchannels& UserSection::node() const
{
    return *prefs().userChannels[layer];
}

//==============================================================================
void UserSection::clearSlot (int slot)
{
    // There is no range check, so callers must pass a slot below slotCount.
    const auto s = (size_t) slot;
    channelStrips[s].reset();
    mixerStrips[s].reset();
    slotChannels[s] = emptySlot;
}

void UserSection::setSlot (int slot, int channel)
{
    if (slot < 0 || slot >= slotCount)
        return;

    clearSlot (slot);
    const auto s = (size_t) slot;

    // An out-of-range channel leaves slotChannels at emptySlot from clearSlot, so meter and change
    // routing skip these placeholders.
    if (channel < 0 || channel >= emptySlot)
    {
        // Placeholders keep the slot's place in the row; nothing of them shows.
        channelStrips[s] = std::make_unique<ChannelStrip> (owner, 0);
        mixerStrips[s] = std::make_unique<MixerStrip> (owner, 0);
        addChildComponent (*channelStrips[s]);
        addChildComponent (*mixerStrips[s]);
        return;
    }

    slotChannels[s] = channel;
    channelStrips[s] = std::make_unique<ChannelStrip> (owner, channel);
    mixerStrips[s] = std::make_unique<MixerStrip> (owner, channel);
    addAndMakeVisible (*channelStrips[s]);
    addAndMakeVisible (*mixerStrips[s]);
    channelStrips[s]->setChannel (channel);
    mixerStrips[s]->refresh();
}

std::vector<int> UserSection::spillRow() const
{
    // The active DCA is clamped into range. Its own strip leads the row, followed by its members
    // in channel order, cut at slotCount. With DCA 2 active and channels 3 and 7 in it, the row is
    // firstDca + 2, 3, 7.
    const int dca = juce::jlimit (0, ChannelIndex::dcaCount - 1, (int) prefs().activedca->getIndex());
    std::vector<int> row { ChannelIndex::firstDca + dca };

    for (int channel = 0; channel <= lastSpillMember && (int) row.size() < slotCount; ++channel)
        if ((dcaMaskOf (channel) & (1 << dca)) != 0)
            row.push_back (channel);

    return row;
}

void UserSection::fillSpillLayer()
{
    auto& layerNode = node();
    const auto row = spillRow();

    // Stored channels past the new row are left as they are; the count written next bounds what
    // rebuild reads.
    for (size_t slot = 0; slot < row.size(); ++slot)
        layerNode.channels[slot]->setIndex (row[slot]);

    layerNode.count->setIndex ((int) row.size());
}

bool UserSection::isRowCurrent() const
{
    std::vector<int> row;

    if (layer == spillLayer)
    {
        row = spillRow();
    }
    else
    {
        auto& layerNode = node();
        const int count = juce::jlimit (0, slotCount, (int) layerNode.count->getIndex());

        for (int slot = 0; slot < count; ++slot)
            row.push_back ((int) layerNode.channels[slot]->getIndex());
    }

    if ((int) row.size() != usedSlots)
        return false;

    for (int slot = 0; slot < usedSlots; ++slot)
    {
        const int shown = slotChannels[(size_t) slot];
        // Out-of-range stored channels compare as emptySlot, matching the placeholder setSlot
        // builds for them. A slot without strips, as before the first build, always makes the row
        // stale.
        const int wanted = row[(size_t) slot] < 0 || row[(size_t) slot] >= emptySlot ? emptySlot : row[(size_t) slot];

        if (shown != wanted || channelStrips[(size_t) slot] == nullptr)
            return false;
    }

    return true;
}

void UserSection::computeSpillWidth()
{
    int widest = 0;

    for (int dca = 0; dca < ChannelIndex::dcaCount; ++dca)
    {
        int members = 0;

        for (int channel = 0; channel <= lastSpillMember; ++channel)
            members += (dcaMaskOf (channel) >> dca) & 1;

        widest = juce::jmax (widest, members);
    }

    // Covers the largest DCA over all of them, plus that DCA's own strip, so switching the active
    // DCA keeps the width. DCAs with 3, 5 and 2 members give 6.
    spillWidth = 1 + widest;
}

void UserSection::rebuild()
{
    ++rebuilds;

    for (int slot = 0; slot < slotCount; ++slot)
        clearSlot (slot);

    // The spill layer writes its row into the node first, so the loop below builds it like any
    // user layer.
    if (layer == spillLayer)
    {
        fillSpillLayer();
        computeSpillWidth();
    }

    auto& layerNode = node();
    usedSlots = juce::jlimit (0, slotCount, (int) layerNode.count->getIndex());

    for (int slot = 0; slot < usedSlots; ++slot)
        setSlot (slot, (int) layerNode.channels[slot]->getIndex());

    // Strips added by setSlot land above the move overlay; bringing the overlay forward keeps
    // drags reaching it.
    if (pad != nullptr)
        pad->toFront (false);
}

void UserSection::takeCount (int newCount)
{
    newCount = juce::jlimit (0, slotCount, newCount);

    if (usedSlots < newCount)
    {
        // Only the new slots are built; a count that grows by several at once gets them all.
        for (int slot = usedSlots; slot < newCount; ++slot)
            setSlot (slot, (int) node().channels[slot]->getIndex());

        usedSlots = newCount;
    }
    else if (! isRowCurrent())
    {
        rebuild();
    }
}

//==============================================================================
template <class Fn>
void UserSection::forSlotsOf (int channel, Fn&& fn)
{
    // A channel placed in several slots gets the call once per slot.
    for (int slot = 0; slot < usedSlots; ++slot)
        if (slotChannels[(size_t) slot] == channel && channelStrips[(size_t) slot] != nullptr)
            fn (*mixerStrips[(size_t) slot], *channelStrips[(size_t) slot]);
}

bool UserSection::handleMessage (const ChangeEntry& entry)
{
    if (mixerTree == nullptr)
        return false;

    if (entry.kind == changeMeter)
    {
        if (entry.group != userSectionMeterGroup || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        for (int slot = 0; slot < usedSlots; ++slot)
        {
            const int channel = slotChannels[(size_t) slot];
            auto* strip = channelStrips[(size_t) slot].get();

            if (strip == nullptr || channel == emptySlot)
                continue;

            // The entry index names the bank: 1 holds levels, 8 holds DCA levels indexed from the
            // first DCA, and 7 holds input gain reduction. Bank 6 goes whole to the mixer strip.
            switch (entry.index)
            {
                case 1:
                    feedLevels (*strip, channel, values);
                    break;

                case 8:
                    if (channel >= ChannelIndex::firstDca)
                        strip->fader.setLevel (0, values[channel - ChannelIndex::firstDca]);
                    break;

                case 7:
                    if (channel < ChannelIndex::inputCount)
                        strip->fader.setGainReduction (0, values[channel]);
                    break;

                case 6:
                    mixerStrips[(size_t) slot]->handleMessage (entry);
                    break;

                default:
                    break;
            }
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    const int i = entry.index;
    const void* d = entry.data;

    // Both helpers skip placeholder slots and slots without strips.
    const auto eachChannelStrip = [&] (auto&& fn)
    {
        for (int slot = 0; slot < usedSlots; ++slot)
            if (auto* strip = channelStrips[(size_t) slot].get(); strip != nullptr && slotChannels[(size_t) slot] != emptySlot)
                fn (*strip);
    };

    const auto eachMixerStrip = [&] (auto&& fn)
    {
        for (int slot = 0; slot < usedSlots; ++slot)
            if (auto* strip = mixerStrips[(size_t) slot].get(); strip != nullptr && slotChannels[(size_t) slot] != emptySlot)
                fn (*strip);
    };

    switch (entry.group)
    {
        case kindStripConfig:
        case kindMix:
        case kindAutomix:
            forSlotsOf (i, [&] (MixerStrip& m, ChannelStrip& c) { m.handleMessage (entry); c.handleMessage (entry); });

            // On the spill layer, a change whose data is a spill member's DCA parameter means that
            // strip's DCA membership changed.
            if (layer == spillLayer && i >= 0 && i <= lastSpillMember && mixerTree->channels[i]->grp != nullptr
                 && d == mixerTree->channels[i]->grp->dca)
            {
                // A synchronisation announces every strip's membership again: only a changed
                // row is built anew, while the width always follows the widest DCA.
                if (isRowCurrent())
                    computeSpillWidth();
                else
                    rebuild();

                // The panel takes its new width first, so the spill window is resized to match it.
                resized();
                windowFunctions().resizeDcaSpillWindow ((float) getWidth());
            }
            break;

        case kindPreamp:
        case kindStereoLink:
            eachMixerStrip ([&] (MixerStrip& m) { m.handleMessage (entry); });
            break;

        case kindGate:
        case kindDynamics:
        case kindParametricEq:
        case kindEqBand:
        case kindGraphicEq:
            forSlotsOf (i, [&] (MixerStrip& m, ChannelStrip&) { m.handleMessage (entry); });
            break;

        case kindSend:
            // Only channels up to the last return pass send changes to their strips.
            if (i <= lastReturn)
                forSlotsOf (i, [&] (MixerStrip& m, ChannelStrip&) { m.handleMessage (entry); });
            break;

        case kindDca:
        case kindMuteGroups:
        case kindPrefs:
        case kindAutomixEnable:
            eachChannelStrip ([&] (ChannelStrip& c) { c.handleMessage (entry); });
            break;

        case kindSoloSwitches:
            eachChannelStrip ([&] (ChannelStrip& c)
            {
                // Strips past the returns take every solo switch change; inputs and returns take
                // only the change bound to their own solo button.
                if (c.getChannel() > lastReturn || c.solo.isBoundTo (d))
                    c.handleMessage (entry);
            });
            break;

        case kindLocal:
            // Only a change of the selected-channel index is passed on, and the panel repaints
            // with the strips.
            if (localTree != nullptr && d == localTree->chan->selidx)
            {
                eachChannelStrip ([&] (ChannelStrip& c) { c.handleMessage (entry); });
                repaint();
            }
            break;

        case kindLocalPrefs:
        {
            auto& p = prefs();
            auto& layerNode = node();

            // These three preferences reach every strip. Each branch below changes the row or the
            // view and ends in a resize and window fit; any other preference leaves at the break.
            if (d == p.fdrfine || d == p.invertmutes || d == p.newdcacolor)
                eachChannelStrip ([&] (ChannelStrip& c) { c.handleMessage (entry); });

            if (d == layerNode.count)
            {
                takeCount ((int) layerNode.count->getIndex());
            }
            else if (d == p.activedca && layer == spillLayer)
            {
                if (! isRowCurrent())
                    rebuild();
            }
            else if (d == layerNode.showmix)
            {
                mixerViewButton.refresh();
                mixerView = layerNode.showmix->getIndex() > 0;

                // A mixer view change switches move off with a synchronous notification, so
                // buttonClicked drops the overlay that was sized for the old height.
                if (moveButton.getToggleState())
                    moveButton.setToggleState (false, juce::sendNotificationSync);
            }
            else
            {
                break;
            }

            resized();
            fitWindow();

            // The overlay is brought forward only while move is on.
            if (pad != nullptr && moveButton.getToggleState())
                pad->toFront (false);
            break;
        }

        default:
            break;
    }

    return false;
}

void UserSection::fitWindow()
{
    if (layer == spillLayer)
        windowFunctions().resizeDcaSpillWindow ((float) getWidth());
    else
        windowFunctions().resizeUserWindow ((float) getWidth(), layer);
}

//==============================================================================
void UserSection::buttonClicked (juce::Button* button)
{
    if (button == &selectButton)
    {
        // Move is switched off first, which through buttonClicked removes the drag overlay before
        // the selector opens.
        if (moveButton.getToggleState())
            moveButton.setToggleState (false, juce::sendNotificationSync);

        launchSelector();
    }
    else if (button == &moveButton)
    {
        if (layer == spillLayer)
            launchDcaSelector();
        else
            showOverlay();
    }
}

void UserSection::showOverlay()
{
    // Any old overlay goes first, so a move button toggled off just removes it.
    pad.reset();

    if (! moveButton.getToggleState())
        return;

    pad = std::make_unique<mousePad> (layer);
    // The overlay spans only the used slots and stops 2 px short of the panel's bottom.
    pad->setBounds (2, 2, usedSlots * ChannelStrip::stripWidth, getHeight() - 2);
    addAndMakeVisible (*pad);
    pad->toFront (false);
}

void UserSection::launchSelector()
{
    // The call-out box takes ownership of the selector and shows it beside the button; the call
    // returns at once.
    juce::CallOutBox::launchAsynchronously (std::make_unique<Cuserchnselect> (0, layer),
                                            selectButton.getScreenBounds(), nullptr);
}

void UserSection::launchDcaSelector()
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<UserDcaSelect> (0),
                                            moveButton.getScreenBounds(), nullptr);
}

//==============================================================================
void UserSection::paint (juce::Graphics& g)
{
    paintStripPanelFrame (g, *this);

    // The labels sit in the button column that resized places 42 px from the right edge, beneath
    // the select and move buttons.
    const int x = getWidth() - 42;
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Select", x, 40, buttonSize, 16, juce::Justification::centred, false);
    g.drawText (layer == spillLayer ? "DCA" : "Move", x, 92, buttonSize, 16, juce::Justification::centred, false);
}

void UserSection::resized()
{
    const int n = layer == spillLayer ? spillWidth : usedSlots;
    // One strip or none gives 128 px, the width the constructor sets. More strips give stripWidth
    // each plus 48 for the button column. The spill layer uses its widest-DCA width, not the shown
    // count.
    const int width = n > 1 ? n * ChannelStrip::stripWidth + 48 : 128;
    // setSize calls resized again only when the size changed; that second pass computes the same
    // size and stops.
    const int height = mixerView ? fullHeight : faderHeight;

    // The panel sizes itself from its row; the window follows it.
    setSize (width, height);

    const int x = width - 42;
    selectButton.setBounds (x, 6, buttonSize, buttonSize);
    moveButton.setBounds (x, 58, buttonSize, buttonSize);
    mixerViewButton.setBounds (x, 110, buttonSize, buttonSize);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto* channelStrip = channelStrips[(size_t) slot].get();
        auto* mixerStrip = mixerStrips[(size_t) slot].get();

        // Slots without strips are skipped.
        if (channelStrip == nullptr)
            continue;

        const int sx = stripPanelX (slot);
        const int channel = slotChannels[(size_t) slot];

        if (mixerView)
        {
            // In mixer view the mixer strip fills the top and the channel strip starts at y 318.
            // The mixer part shows only for channels up to the main strip.
            mixerStrip->setBounds (sx, 2, MixerStrip::stripWidth, mixerStripHeight);
            mixerStrip->setVisible (channel <= ChannelIndex::mainStrip);
            channelStrip->setBounds (sx, 318, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
        }
        else
        {
            mixerStrip->setVisible (false);
            channelStrip->setBounds (sx, 2, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
        }
    }
}
