/*
 * Builds one mixer strip (name, solo, level readout, DCA and automix buttons, fader, four
 * mute-group lamps, mute) and binds those controls to the parameters that channelStripBinding
 * picks for the channel and the current layer. setChannel and refresh rebind everything and redraw
 * every look from the trees. handleMessage takes change entries and refreshes only the parts whose
 * parameter changed. The click handlers write parameters directly, and the looks follow once the
 * change comes back as a message. The selection state and the cached mute look key are shared
 * between these paths.
 */
#include "ChannelStrip.h"

#include "StripLooks.h"

#include "controls/PixelFrame.h"
#include "controls/Placement.h"
#include "controls/StripPalette.h"
#include "model/mixer/MixerTree.h"
#include "views/parts/ChannelNames.h"

namespace
{
    constexpr juce::uint32 channelStripAccent = 0xff42f2e8;
    constexpr juce::uint32 stripFill = 0xff212121;
    constexpr juce::uint32 selectedFill = 0xff3e3e3e;

    // A missing parameter counts as off, as does index 0.
    bool channelStripIsOn (const Cparam* p) noexcept
    {
        return p != nullptr && p->getIndex() != 0;
    }

    // Requires mixerTree and its localPrefs to exist.
    Clocalprefs& channelStripPrefs() { return *mixerTree->localPrefs; }

    /** Whether an automix group (1 X, 2 Y) is enabled on the mixer, so its weight slider shows. */
    bool automixGroupEnabled (int group)
    {
        // Only groups 1 and 2 can be enabled; any other group value, including 0, counts as
        // disabled.
        const auto& config = *mixerTree->config;
        return (group == 1 && channelStripIsOn (config.amixenableX)) || (group == 2 && channelStripIsOn (config.amixenableY));
    }

    // The colours are given in this order: button, button on, text on, text off.
    void setColours (juce::Button& b, juce::uint32 button, juce::uint32 buttonOn, juce::uint32 textOn, juce::uint32 textOff)
    {
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (button));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOn));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
    }

    // Skips the repaint when the text is unchanged.
    void setTextIfChanged (juce::Button& b, const juce::String& text)
    {
        if (b.getButtonText() != text)
        {
            b.setButtonText (text);
            b.repaint();
        }
    }
}

ChannelStrip::ChannelStrip (juce::Component* ownerComponent, int channelIndex)
    : nameField (channelIndex, 0, false),
      owner (ownerComponent),
      channel (channelIndex)
{
    selected = isSelectedChannel();
    // The binding uses the layer member's starting value; refresh later reads the real layer from
    // the local tree.
    binding = channelStripBinding (*mixerTree, channel, layer);

    nameField.setChannel (channel);
    addAndMakeVisible (nameField);

    solo.setButtonText ("Solo");
    solo.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xfffed641));
    solo.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfffed641));
    solo.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffaaaaaa));
    solo.addListener (this);
    // The strip handles the click (exclusive solo), so the switch must not toggle itself too.
    solo.attachParam (binding.solo);
    addAndMakeVisible (solo);

    levelBox.setShowUnit (false);
    levelBox.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    levelBox.setJustification (juce::Justification::centred);
    addAndMakeVisible (levelBox);

    setColours (mute, 0xffff4242, 0xff515050, 0xffaaaaaa, 0xffff4242);
    mute.setButtonText ("Mute");
    addAndMakeVisible (mute);

    addAndMakeVisible (fader);

    // In the constructor, DCA strips leave the level box, mute and fader unbound; setChannel binds
    // them to whatever the binding holds.
    if (channel < ChannelIndex::firstDca)
    {
        levelBox.setParam (binding.fader);
        mute.setParam (binding.mute);
        fader.setParam (binding.fader);
    }

    fader.setBarCount (binding.barCount);

    if (binding.automixWeight != nullptr)
        fader.setAutoParam (binding.automixWeight);

    // The single space is a placeholder that updateDcaLook and showAutomix replace with real text.
    dcaButton.setButtonText (" ");
    setColours (dcaButton, stripFill, stripFill, channelStripAccent, 0xff8a8a8a);
    dcaButton.addListener (this);
    addAndMakeVisible (dcaButton);

    automixButton.setButtonText (" ");
    setColours (automixButton, stripFill, channelStripAccent, 0xff111111, 0xffededed);
    automixButton.addListener (this);
    addAndMakeVisible (automixButton);

    for (auto& lamp : lamps)
    {
        lamp.setButtonText ({});
        lamp.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff4243));
        lamp.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff4243));
        lamp.addListener (this);
        addAndMakeVisible (lamp);
    }

    // Show the looks the tree holds now; reading them writes nothing.
    showSelected (selected);
    showLamps();
    showAutomix();
    updateDcaLook();
    updateMuteLook();
    showCapColour();
}

// The strip removes itself from the buttons it listens to; solo, the DCA button, the automix
// button and every lamp are each registered in the constructor.
ChannelStrip::~ChannelStrip()
{
    for (auto& lamp : lamps)
        lamp.removeListener (this);

    automixButton.removeListener (this);
    dcaButton.removeListener (this);
    solo.removeListener (this);
}

bool ChannelStrip::isSelectedChannel() const
{
    // Returns false when there is no local tree.
    return localTree != nullptr && localTree->chan->selidx->getIndex() == channel;
}

void ChannelStrip::refresh()
{
    // Channels above 20 keep their current binding and layer.
    if (channel > 20)
        return;

    // The layer is read before setChannel, because channelStripBinding uses it to pick the fader,
    // mute and send parameters.
    layer = (int) localTree->busmaster->getIndex();
    setChannel (channel);
    repaint();
}

void ChannelStrip::setChannel (int channelIndex)
{
    channel = channelIndex;
    selected = isSelectedChannel();
    nameField.setChannel (channel);
    binding = channelStripBinding (*mixerTree, channel, layer);

    solo.attachParam (binding.solo);
    levelBox.setParam (binding.fader);
    fader.setParam (binding.fader);
    mute.setParam (binding.mute);

    showLamps();
    showCapColour();
    updateDcaLook();
    showSelected (selected);
    fader.setBarCount (binding.barCount);

    // The automix button is shown from the tree here, never by posting its value again: a post
    // would send the unchanged group to the mixer each time a strip is bound.
    showAutomix();
    updateMuteLook();
    // resized has to run again because the visibility of the DCA, automix and lamp controls
    // depends on the channel.
    resized();
    repaint();
}

//==============================================================================
bool ChannelStrip::handleMessage (const ChangeEntry& entry)
{
    // Returns false on every path. Only local change entries are handled.
    if (entry.kind != changeLocal || mixerTree == nullptr)
        return false;

    const int g = entry.group;
    int i = entry.index;
    const void* d = entry.data;
    auto& localPrefs = channelStripPrefs();

    // The mute look depends on DCA, mute-group and preference state, so it is recomputed for those
    // groups whatever the entry's index.
    if (g == kindDca || g == kindMuteGroups || g == kindPrefs || d == localPrefs.invertmutes)
        updateMuteLook();

    // Enabling automix affects the whole mixer, so the entry is treated as addressed to this
    // strip; the automix case below then runs for each input strip.
    if (g == kindAutomixEnable)
        i = channel;

    bool skipSelection = false;

    // Solo and fine-fader changes are matched by parameter before the index test, since their
    // entries need not carry this strip's index.
    if (solo.isBoundTo (d))
    {
        solo.refresh();
    }
    else if (d == localPrefs.fdrfine)
    {
        fader.resized();
    }
    else if (i == channel)
    {
        switch (g)
        {
            case kindStripConfig:
                // A config change ends handling here, so the selection and DCA colour checks below
                // are skipped.
                skipSelection = true;

                // A strip reads just the changed name or colour from its own config. Other
                // channels reload the name and colour through nameField.setChannel.
                if (i < ChannelIndex::stripCount)
                {
                    auto* config = mixerTree->channels[i]->config;

                    if (d == config->name)
                    {
                        const juce::String own (config->name->getString());
                        nameField.setText (own.isNotEmpty() ? own : juce::String (channelDefaultName (i)));
                    }
                    else if (d == config->color)
                    {
                        nameField.setColourIndex ((int) config->color->getIndex());
                        showCapColour();
                    }
                }
                else
                {
                    nameField.setChannel (channel);
                    showCapColour();
                }
                break;

            case kindSend:
                if (d == binding.fader)
                {
                    fader.refresh();
                    levelBox.refresh();
                }
                break;

            case kindMix:
            case kindDca:
            case kindMuteGroups:
                // The checks run in order (mute, fader, DCA assignment, mute groups); the first
                // parameter that matches wins, and every branch also refreshes the mute look.
                if (mute.isBoundTo (d))
                {
                    mute.refresh();
                    updateMuteLook();
                }
                else if (d != nullptr && d == binding.fader)
                {
                    fader.refresh();
                    levelBox.refresh();
                    updateMuteLook();
                }
                else if (d != nullptr && d == binding.dca)
                {
                    updateDcaLook();
                    updateMuteLook();
                }
                else if (d != nullptr && d == binding.muteGroups)
                {
                    showLamps();
                    updateMuteLook();
                }
                break;

            case kindAutomix:
            case kindAutomixEnable:
                // Automix exists only on the input strips.
                if (channel < ChannelIndex::inputCount)
                {
                    // The weight display is refreshed only while the fader is showing that same
                    // weight parameter.
                    if (d == binding.automixWeight && fader.getAutoParam() == binding.automixWeight)
                        fader.refreshAuto();

                    showAutomix();
                }
                break;

            default:
                break;
        }
    }

    if (skipSelection)
        return false;

    // The selection look follows the local selected-channel index. A new DCA colour is applied
    // only to strips below ChannelIndex::mainStrip.
    if (g == kindLocal && d == localTree->chan->selidx)
        showSelected (isSelectedChannel());
    else if (g == kindLocalPrefs && d == localPrefs.newdcacolor && channel < ChannelIndex::mainStrip)
        updateDcaLook();

    return false;
}

//==============================================================================
void ChannelStrip::buttonClicked (juce::Button* button)
{
    if (button == &solo)
        clickSolo();
    else if (button == &dcaButton)
        clickDca();
    else if (button == &automixButton)
        clickAutomix();
    else
        for (int i = 0; i < (int) lamps.size(); ++i)
            if (button == &lamps[(size_t) i])
                clickLamp (i);
}

void ChannelStrip::clickSolo()
{
    auto* p = binding.solo;

    if (p == nullptr)
        return;

    auto& localPrefs = channelStripPrefs();

    // With autosel[2] on: if this solo was 1, every solo goes to 0 and this one stays 0; if it was
    // 0, every solo goes to 0 and this one goes to 1.
    if (channelStripIsOn (localPrefs.autosel[2]))
    {
        // Exclusive solo: every other solo goes off; a lit solo pressed again goes off too.
        const int was = (int) p->getIndex();

        for (auto* s : mixerTree->stat->soloSwitches)
            s->setIndex (0);

        p->setIndex (was == 0 ? 1 : 0);
    }
    else
    {
        p->toggle();
    }

    // The switch does not toggle itself, so its display is refreshed here after the parameter is
    // written.
    solo.refresh();

    // With autosel[0] on, a solo press also selects strips up to ChannelIndex::mainStrip.
    if (channelStripIsOn (localPrefs.autosel[0]) && channel <= ChannelIndex::mainStrip)
        localTree->chan->selidx->setIndex (channel);
}

void ChannelStrip::clickDca()
{
    auto* dca = binding.dca;

    if (dca == nullptr)
        return;

    // A strip in any DCA is cleared in one step, because all of its assignment bits are zeroed.
    if (dca->getIndex() != 0)
    {
        dca->setIndex (0);
        return;
    }

    // Under a DCA layer the strip joins that DCA; otherwise an unassigned strip stays so.
    const int busmaster = (int) localTree->busmaster->getIndex();

    // Example: busmaster 13 sets the mask 1 << 2 = 4. Layers outside 11-14 leave an unassigned
    // strip unchanged.
    if (busmaster >= 11 && busmaster <= 14)
        dca->setIndex (1 << (busmaster - 11));
}

void ChannelStrip::clickAutomix()
{
    auto* group = binding.automixGroup;

    if (group == nullptr)
        return;

    const auto& config = *mixerTree->config;
    const int was = (int) group->getIndex();

    // X takes precedence over Y. With X enabled the group toggles between 0 and 1, even if it was
    // 2. With only Y enabled it toggles between 0 and 2. With neither enabled it is set to 0.
    if (channelStripIsOn (config.amixenableX))
        group->setIndex (was == 0 ? 1 : 0);
    else if (channelStripIsOn (config.amixenableY))
        group->setIndex (was == 0 ? 2 : 0);
    else
        group->setIndex (0);
}

void ChannelStrip::clickLamp (int lamp)
{
    // Flips one mute-group bit: lamp 2 on mask 0b0101 gives 0b0001.
    if (auto* groups = binding.muteGroups)
        groups->setIndex ((int32_t) groups->getIndex() ^ (1 << lamp));
}

//==============================================================================
int ChannelStrip::lampMask() const
{
    // The mask is read from the lamps' toggle states, so it matches the parameter as of the last
    // showLamps.
    int mask = 0;

    for (int i = 0; i < (int) lamps.size(); ++i)
        if (lamps[(size_t) i].getToggleState())
            mask |= 1 << i;

    return mask;
}

void ChannelStrip::showLamps()
{
    const int bits = binding.muteGroups != nullptr ? (int) binding.muteGroups->getIndex() : 0;

    // dontSendNotification keeps these state changes from being taken as clicks that would flip
    // the parameter back.
    for (int i = 0; i < (int) lamps.size(); ++i)
        lamps[(size_t) i].setToggleState ((bits & (1 << i)) != 0, juce::dontSendNotification);
}

void ChannelStrip::showAutomix()
{
    // A strip without an automix group hides any weight slider the fader is showing.
    if (binding.automixGroup == nullptr)
    {
        if (fader.isAutoShown())
            fader.setAutoShown (false);

        return;
    }

    const int group = (int) binding.automixGroup->getIndex();
    automixButton.setToggleState (group > 0, juce::dontSendNotification);
    setTextIfChanged (automixButton, group == 1 ? "X" : group == 2 ? "Y" : " ");

    // The weight slider shows only while the strip's own group is enabled on the mixer. The weight
    // parameter is attached before the slider is shown.
    const bool shown = automixGroupEnabled (group);

    if (shown && binding.automixWeight != nullptr && fader.getAutoParam() != binding.automixWeight)
        fader.setAutoParam (binding.automixWeight);

    if (shown != fader.isAutoShown())
        fader.setAutoShown (shown);
}

void ChannelStrip::updateDcaLook()
{
    // Strips from ChannelIndex::mainStrip up have no DCA button to update.
    if (channel >= ChannelIndex::mainStrip || binding.dca == nullptr)
        return;

    const auto look = dcaButtonLook (*mixerTree, (int) binding.dca->getIndex());
    dcaButton.setToggleState (look.lit, juce::dontSendNotification);

    if (look.coloured)
    {
        dcaButton.setColour (juce::TextButton::buttonOnColourId, look.buttonOn);
        dcaButton.setColour (juce::TextButton::textColourOnId, look.textOn);
    }

    setTextIfChanged (dcaButton, look.text);
}

void ChannelStrip::updateMuteLook()
{
    const int dcaMask = binding.dca != nullptr ? (int) binding.dca->getIndex() : 0;
    muteShownIndicated = muteIndicated (*mixerTree, channel, lampMask(), dcaMask);

    // Every mute, group and DCA change of a transfer comes here; a colour set anew costs a
    // lookup of its name, so a look the button has already is not set again.
    const bool inverted = channelStripIsOn (channelStripPrefs().invertmutes);
    // Example: inverted mutes with the mute indicated give key 3. The four keys cover every
    // combination of the two flags, so colours are set only when one of them changes.
    const int lookKey = (inverted ? 2 : 0) + (muteShownIndicated ? 1 : 0);

    if (lookKey == shownMuteLook)
        return;

    shownMuteLook = lookKey;
    const auto look = muteButtonLook (inverted, muteShownIndicated);
    setColours (mute, look.button.getARGB(), look.buttonOn.getARGB(), look.textOn.getARGB(), look.textOff.getARGB());
    setTextIfChanged (mute, look.text);
}

void ChannelStrip::showCapColour()
{
    // Without a colour parameter, the fader cap keeps its previous colour.
    if (binding.colour != nullptr)
        fader.setThumbColour (stripPaletteColour ((int) binding.colour->getIndex()));
}

void ChannelStrip::showSelected (bool isNowSelected)
{
    selected = isNowSelected;
    levelBox.setColour (juce::TextEditor::textColourId, juce::Colour (selected ? channelStripAccent : 0xffededed));
    // The new colour is applied to the text already in the box as well as to text typed later.
    levelBox.applyColourToAllText (levelBox.findColour (juce::TextEditor::textColourId));
    levelBox.refresh();
    fader.setScaleLit (selected);
    repaint();
}

//==============================================================================
void ChannelStrip::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Selection is read again here, so the fill is correct even if no selection message reached
    // the strip.
    selected = isSelectedChannel();

    g.setColour (juce::Colour (selected ? selectedFill : stripFill));
    g.fillRect (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2));

    if (layerMovesSend (channel, layer))
    {
        // The frame says the fader moves a send, in the colour of the bus or effect send it feeds.
        const auto* target = mixerTree->channels[ChannelIndex::firstBus + layer]->config->color;
        g.setColour (stripPaletteColour (target != nullptr ? (int) target->getIndex() : 0));
        drawPixelFrame (g, { 1, 66, 45, 248 });
    }
    else if (layer == mainMixLayer || channel >= ChannelIndex::firstDca)
    {
        // On the main mix layer, and on DCA strips, the whole strip is dimmed with a 40% grey
        // overlay.
        g.setColour (juce::Colour (0xff464646).withAlpha (0.4f));
        g.fillAll();
    }

    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.setColour (juce::Colour (channel >= ChannelIndex::firstDca ? 0xfffffaf8 : selected ? channelStripAccent : 0xffaaaaaa));
    g.drawText (channelDefaultName (channel), 0, h - 20, w, 18, juce::Justification::centred, true);

    if (selected)
    {
        g.setColour (juce::Colour (channelStripAccent));
        // The selection frame starts one pixel above the top edge and covers the full height.
        drawPixelFrame (g, { 0, -1, w, h + 1 });
    }
}

void ChannelStrip::resized()
{
    const int h = getHeight();

    // Every control has a fixed position except mute, which is anchored to the bottom: a strip 400
    // pixels high puts mute at y 356.
    applyPlacement ({
        { &nameField,     1,  4, 45,  30 },
        { &solo,          2, 39, 43,  24 },
        { &levelBox,      2, 67, 43,  19 },
        { &dcaButton,     6, 88, 16,  16 },
        { &automixButton, 25, 88, 16, 16 },
        { &fader,         4, 107, 40, 200 },
        { &lamps[0],      3, 315, 9,   9 },
        { &lamps[1],     14, 315, 9,   9 },
        { &lamps[2],     25, 315, 9,   9 },
        { &lamps[3],     36, 315, 9,   9 },
        { &mute,          3, h - 44, 42, 24 },
    });

    // Only strips 0-30 belong to DCAs and mute groups, and only the inputs to automix groups.
    const bool grouped = channel < ChannelIndex::mainStrip;
    dcaButton.setVisible (grouped);
    // The automix button is shown only on the input strips.
    automixButton.setVisible (channel < ChannelIndex::inputCount);

    for (auto& lamp : lamps)
        lamp.setVisible (grouped);
}
