/*
 * Builds the input page for input channels and returns: source, USB return, insert and
 * return-source boxes, the gain, trim and low-cut faders with their value boxes and scales, and
 * the switches, all placed from a fixed table. setChannel shows the page only for input channels,
 * or for returns on the older model classes, and binds through bindInputChannel or bindReturn; a
 * control with no parameter is hidden. The gain controls follow the input source through a headamp
 * lookup. The insert box names an effect unit whose type picks the tile and name drawn in paint.
 * handleMessage rebinds when the source, the insert position or an effect unit's type changes.
 */
#include "ChannelInput.h"

#include "InsertPosition.h"
#include "PageLook.h"

#include "model/effects/EffectTable.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

#include <iterator>

namespace
{
    // Three source lists, one per model class, each 19 entries long; the class 3 list marks its
    // absent inputs as "[OFF]", and they still hold their positions.
    const char* const sourcesOld[] = {
        "INP 01", "INP 02", "INP 03", "INP 04", "INP 05", "INP 06", "INP 07", "INP 08", "INP 09", "INP 10",
        "INP 11", "INP 12", "INP 13", "INP 14", "INP 15", "INP 16", "LINE 17", "LINE 18", "OFF" };
    const char* const sourcesClass2[] = {
        "INP 01", "INP 02", "INP 03", "INP 04", "INP 05", "INP 06", "INP 07", "INP 08", "INP 09", "INP 10",
        "INP 11", "INP 12", "INP 13", "INP 14", "INP 15", "INP 16", "USB L", "USB R", "OFF" };
    const char* const sourcesClass3[] = {
        "INP 01", "INP 02", "INP 03", "INP 04", "INP 05", "INP 06", "INP 07", "INP 08", "INP 09", "INP 10",
        "INP 11", "INP 12", "[OFF]", "[OFF]", "[OFF]", "[OFF]", "USB L", "USB R", "OFF" };
    // The length of each of the three source lists.
    constexpr int sourceCount = 19;

    const char* const usbReturns[] = {
        "USB 01", "USB 02", "USB 03", "USB 04", "USB 05", "USB 06", "USB 07", "USB 08", "USB 09",
        "USB 10", "USB 11", "USB 12", "USB 13", "USB 14", "USB 15", "USB 16", "USB 17", "USB 18" };
    const char* const returnSources[] = {
        "USB 01/02", "USB 03/04", "USB 05/06", "USB 07/08", "USB 09/10", "USB 11/12", "USB 13/14",
        "USB 15/16", "USB 17/18" };

    // The aux return's headamp, an index into the 24 headamps that inputHeadamp accepts.
    constexpr int inputAuxHeadamp = 16;

    /** One switch: its place and the roles of its normal (index 0) and down (index 1) pictures. */
    struct SwitchLook
    {
        // A pointer to member, so one static table serves any instance.
        iButton ChannelInput::* button;
        const char* normal;
        const char* down;
    };

    // The link switch starts with its left pictures; bindInputChannel swaps in the right pictures
    // for odd channels.
    const SwitchLook switchLooks[] = {
        { &ChannelInput::adSwitch, "input.ad.normal", "input.ad.down" },
        { &ChannelInput::phantomSwitch, "input.phantom.normal", "input.phantom.down" },
        { &ChannelInput::polaritySwitch, "input.polarity.normal", "input.polarity.down" },
        { &ChannelInput::linkSwitch, "input.linkLeft.normal", "input.linkLeft.down" },
        { &ChannelInput::usbSwitch, "input.usb.normal", "input.usb.down" },
        { &ChannelInput::lowCutSwitch, "input.lowCut.normal", "input.lowCut.down" },
        { &ChannelInput::insertSwitch, "input.insert.normal", "input.insert.down" },
    };

    /** Binds a control, or unbinds and hides it when there is nothing to bind. */
    template <class Control>
    void inputBindOrHide (Control& control, Cparam* p)
    {
        control.setParam (p);

        // A non-null parameter binds without touching visibility; only null hides.
        if (p == nullptr)
            control.setVisible (false);
    }

    /** A value box follows its fader: bound to its parameter while it shows, else hidden. */
    void followFader (xTextbox& box, const xFader& fader)
    {
        // Reads the fader's visibility, so it must run after the fader's own bind or hide: a gain
        // fader hidden for a missing headamp hides gainBox too.
        inputBindOrHide (box, fader.isVisible() ? fader.getParam() : nullptr);
    }

    void channelInputFillBox (juce::ComboBox& box, const char* const* items, int count)
    {
        box.clear (juce::dontSendNotification);

        // Empty strings are skipped, but the item id stays the list position plus one, so ids
        // track positions and id 0, which JUCE treats as no selection, is never used.
        for (int i = 0; i < count; ++i)
            if (items[i][0] != 0)
                box.addItem (items[i], i + 1);
    }

    Cchannel* inputStripOf (int channel)
    {
        // Null without a tree or for an index outside the strips.
        return mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount ? mixerTree->channels[channel] : nullptr;
    }

    Cheadamp* inputHeadamp (int index)
    {
        // Null without a tree or for an index outside the 24 headamps.
        return mixerTree != nullptr && index >= 0 && index < 24 ? mixerTree->headamps[index] : nullptr;
    }
}

int ChannelInput::headampFor (int source, int modelClass)
{
    return mapHeadampIndex (source, modelClass);
}

int ChannelInput::gainScaleTypeFor (int source, int modelClass)
{
    // Scale type 1 for class 2 sources from 8 and class 3 sources from 4, else 0: source 5 gives 1
    // on class 3 but 0 on class 2.
    return (modelClass == 2 && source >= 8) || (modelClass == 3 && source >= 4) ? 1 : 0;
}

const char* const* ChannelInput::sourceItems (int modelClass)
{
    // Classes 2 and 3 have their own lists; any other class uses the old one.
    return modelClass == 2 ? sourcesClass2 : modelClass == 3 ? sourcesClass3 : sourcesOld;
}

ChannelInput::ChannelInput (juce::Component* ownerComponent)
    : header (ownerComponent, 0),
      output (ownerComponent, 0),
      owner (ownerComponent)
{
    for (const auto& look : switchLooks)
    {
        // Applies the member pointer to this page to reach the switch.
        auto& button = this->*look.button;
        button.setImages (Images::get (look.normal), Images::get (look.down));
    }

    for (auto* fader : { &gainFader, &trimFader, &lowCutFader })
        pagelook::styleFader (*fader);

    for (auto* box : { &gainBox, &trimBox, &lowCutBox })
        pagelook::styleValueBox (*box);

    // Starts with the old list; bindInputChannel refills it for the current model class.
    channelInputFillBox (sourceBox, sourcesOld, sourceCount);
    channelInputFillBox (usbReturnBox, usbReturns, (int) std::size (usbReturns));
    int insertItemCount = 0;
    const auto* insertItems = insertBoxItems (InsertBox::halves, insertItemCount);
    channelInputFillBox (insertBox, insertItems, insertItemCount);
    channelInputFillBox (returnSourceBox, returnSources, (int) std::size (returnSources));

    for (auto* box : { &sourceBox, &usbReturnBox, &insertBox, &returnSourceBox })
        pagelook::styleComboBox (*box);

    // Only the insert box needs comboBoxChanged, which runs the insert position change.
    insertBox.addListener (this);

    // Scales go in before their faders, so a fader lies over its scale.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &adSwitch, &phantomSwitch, &polaritySwitch, &linkSwitch, &usbSwitch, &lowCutSwitch, &insertSwitch,
             &gainScale, &trimScale, &lowCutScale, &gainFader, &trimFader, &lowCutFader,
             &gainBox, &trimBox, &lowCutBox, &sourceBox, &usbReturnBox, &insertBox, &returnSourceBox,
             &header, &output })
        addAndMakeVisible (c);

    // The set that handleMessage refreshes through refreshFor; header and output stay outside it
    // and get their channel and levels directly.
    bindings.add ({ &adSwitch, &phantomSwitch, &polaritySwitch, &linkSwitch, &usbSwitch, &lowCutSwitch, &insertSwitch,
                    &gainFader, &trimFader, &lowCutFader, &gainBox, &trimBox, &lowCutBox,
                    &sourceBox, &usbReturnBox, &insertBox, &returnSourceBox });

    // Applied in resized; the link switch's bounds are set again in bindInputChannel.
    placements = {
        { &adSwitch, 244, 44, 24, 24 },
        { &phantomSwitch, 96, 106, 24, 24 },
        { &polaritySwitch, 96, 170, 24, 24 },
        { &linkSwitch, 96, 234, 24, 24 },
        { &usbSwitch, 342, 44, 24, 24 },
        { &lowCutSwitch, 454, 106, 24, 24 },
        { &insertSwitch, 530, 106, 24, 24 },
        { &gainFader, 241, 160, 32, 114 },
        { &trimFader, 338, 160, 32, 114 },
        { &lowCutFader, 450, 160, 32, 114 },
        { &gainBox, 224, 142, 62, 17 },
        { &trimBox, 322, 142, 62, 17 },
        { &lowCutBox, 440, 142, 52, 17 },
        { &gainScale, 230, 164, 42, 106 },
        { &trimScale, 340, 164, 42, 106 },
        { &lowCutScale, 450, 164, 60, 106 },
        { &sourceBox, 215, 106, 78, 24 },
        { &usbReturnBox, 315, 106, 78, 24 },
        { &insertBox, 560, 106, 68, 24 },
        { &returnSourceBox, 315, 106, 98, 24 },
        { &header, 1, 1, 80, 331 },
        { &output, 801, 1, 80, 331 },
    };

    setSize (pageWidth, pageHeight);
}

ChannelInput::~ChannelInput()
{
    insertBox.removeListener (this);
}

bool ChannelInput::isOldClass() const noexcept
{
    // Classes 0 and 1 count as old.
    return currentModelClass.load() < 2;
}

void ChannelInput::setChannel (int c)
{
    // Stored even when the page hides, so handleMessage's channel test uses it.
    channel = c;

    // Hides for buses and above, for a missing strip, and for returns on class 2 and later.
    if (c < 0 || c >= ChannelIndex::firstBus || inputStripOf (c) == nullptr || (! isInputChannel() && ! isOldClass()))
    {
        setVisible (false);
        return;
    }

    setVisible (true);
    header.setChannel (c);
    output.setChannel (c);

    if (isInputChannel())
        bindInputChannel();
    else
        bindReturn();

    repaint();
}

void ChannelInput::bindGainBySource()
{
    auto* strip = inputStripOf (channel);
    // -1 stands for no source parameter and is passed into both lookups.
    const int source = strip->config->insrc != nullptr ? strip->config->insrc->getIndex() : -1;
    const int modelClass = currentModelClass.load();
    // The headamp follows the source and model class; an index outside 0-23 gives null, which
    // hides the phantom switch, the gain fader, its box and its scale.
    auto* amp = inputHeadamp (headampFor (source, modelClass));

    gainScale.setType (gainScaleTypeFor (source, modelClass));
    gainScale.repaint();
    inputBindOrHide (phantomSwitch, amp != nullptr ? amp->phantom : nullptr);
    inputBindOrHide (gainFader, amp != nullptr ? amp->gain : nullptr);
    followFader (gainBox, gainFader);
    gainScale.setVisible (amp != nullptr);
    repaint();
}

void ChannelInput::bindInputChannel()
{
    auto* strip = inputStripOf (channel);
    auto& preamp = *strip->preamp;
    const bool oldClass = isOldClass();

    bindGainBySource();
    // Trim exists only on the old classes.
    inputBindOrHide (trimFader, oldClass ? preamp.rtntrim : nullptr);
    inputBindOrHide (lowCutFader, preamp.hpf);
    followFader (trimBox, trimFader);
    followFader (lowCutBox, lowCutFader);

    // On the old classes both switches bind to the same rtnsw parameter.
    inputBindOrHide (adSwitch, oldClass ? preamp.rtnsw : nullptr);
    inputBindOrHide (usbSwitch, oldClass ? preamp.rtnsw : nullptr);
    inputBindOrHide (polaritySwitch, preamp.invert);
    inputBindOrHide (linkSwitch, strip->link);
    inputBindOrHide (lowCutSwitch, preamp.hpon);
    inputBindOrHide (insertSwitch, strip->insert->on);

    // The left channel of a pair shows "L", the right one "R"; new pictures resize the switch.
    const bool left = (channel & 1) == 0;
    // Even channels are the left of a pair: channel 0 shows "L", channel 1 shows "R".
    linkSwitch.setImages (Images::get (left ? "input.linkLeft.normal" : "input.linkRight.normal"),
                          Images::get (left ? "input.linkLeft.down" : "input.linkRight.down"));
    linkSwitch.setBounds (96, 234, 24, 24);

    // Refilled on every bind, so the list matches the current model class before the parameter is
    // bound.
    channelInputFillBox (sourceBox, sourceItems (currentModelClass.load()), sourceCount);
    sourceBox.setParam (strip->config->insrc);
    inputBindOrHide (usbReturnBox, oldClass ? strip->config->rtnsrc : nullptr);

    insertBox.attachParam (strip->insert->sel);
    // Input channels never show the return source box.
    returnSourceBox.setVisible (false);

    // Runs after the insert box is bound, since it reads that box's parameter.
    findInsertEffect();

    trimScale.setVisible (oldClass);
    lowCutScale.setVisible (true);
}

void ChannelInput::bindReturn()
{
    auto* strip = inputStripOf (channel);
    auto& preamp = *strip->preamp;
    // Only the aux return has a headamp; the other returns show no gain.
    const bool aux = channel == ChannelIndex::auxReturn;
    auto* amp = aux ? inputHeadamp (inputAuxHeadamp) : nullptr;

    inputBindOrHide (gainFader, amp != nullptr ? amp->gain : nullptr);
    followFader (gainBox, gainFader);
    gainScale.setType (1);
    gainScale.setVisible (aux);

    inputBindOrHide (trimFader, preamp.rtntrim);
    followFader (trimBox, trimFader);
    trimScale.setVisible (true);
    // No low cut on returns; its box is hidden directly because followFader is not called for it.
    inputBindOrHide (lowCutFader, nullptr);
    lowCutBox.setVisible (false);
    lowCutScale.setVisible (false);

    inputBindOrHide (adSwitch, aux ? preamp.rtnsw : nullptr);
    inputBindOrHide (usbSwitch, preamp.rtnsw);

    for (auto* hidden : { &phantomSwitch, &polaritySwitch, &linkSwitch, &lowCutSwitch, &insertSwitch })
        inputBindOrHide (*hidden, nullptr);

    for (auto* hidden : { &sourceBox, &usbReturnBox, &insertBox })
        inputBindOrHide (*hidden, nullptr);

    inputBindOrHide (returnSourceBox, strip->config->rtnsrc);
    // Returns have no insert, so paint draws no tile.
    insertEffect = -1;
}

void ChannelInput::findInsertEffect()
{
    insertEffect = -1;
    auto* sel = insertBox.getParam();
    // Position 0, or no parameter, means no insert.
    const int position = sel != nullptr ? sel->getIndex() : 0;

    if (position <= 0 || mixerTree == nullptr)
        return;

    // insertUnitOf gives a 1-based unit: unit 1 is fxUnits[0].
    auto* unit = mixerTree->fxUnits[insertUnitOf (position) - 1];

    // Maps the unit's type index to the index paint uses for the name and tile.
    if (unit != nullptr && unit->type != nullptr)
        insertEffect = effectInternalType (unit->type->getIndex());
}

bool ChannelInput::handleMessage (const ChangeEntry& entry)
{
    // Buses and above, and a hidden page, ignore every entry.
    if (channel >= ChannelIndex::firstBus || ! isVisible())
        return false;

    if (entry.kind == changeMeter)
    {
        // Only bank 0 of meter group 1 feeds the column meters.
        if (entry.group == 1 && entry.index == 0)
        {
            const auto* values = static_cast<const MeterValue*> (entry.data);
            header.setLevels (values);
            output.setLevels (values);
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    auto* strip = inputStripOf (channel);

    // A source change rebinds the gain controls before the bindings refresh, so they refresh
    // against the new headamp.
    if (isInputChannel() && entry.data == strip->config->insrc)
        bindGainBySource();

    bindings.refreshFor (entry);

    // A new insert position rebinds the whole page through setChannel, which also looks up the
    // insert effect again.
    if (insertBox.isBoundTo (entry.data))
    {
        setChannel (channel);
        return false;
    }

    // The unit in the insert changed its effect type: the tile and name follow it.
    if (isInputChannel() && mixerTree != nullptr)
        for (auto* unit : mixerTree->fxUnits)
            if (unit != nullptr && entry.data == unit->type)
            {
                const int before = insertEffect;
                findInsertEffect();

                if (insertEffect != before)
                    repaint();
            }

    return false;
}

void ChannelInput::comboBoxChanged (juce::ComboBox* box)
{
    // runInsertPositionBox handles the choice; returns have no insert.
    if (box == &insertBox && isInputChannel())
        runInsertPositionBox (insertBox, insertBox.getParam(), channel, InsertBox::halves);
}

void ChannelInput::resized()
{
    placements.apply();
}

void ChannelInput::paint (juce::Graphics& g)
{
    const bool input = isInputChannel();
    const bool aux = channel == ChannelIndex::auxReturn;
    const bool oldClass = isOldClass();

    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));

    // The well's width follows the kind: inputs get 712 pixels, the aux return spans 180-430, the
    // other returns 280-430.
    if (input)
        g.fillRect (82, 3, 712, getHeight() - 6);
    else if (aux)
        g.fillRect (180, 3, 250, getHeight() - 6);
    else
        g.fillRect (280, 3, 150, getHeight() - 6);

    using pagelook::Caption;
    using J = juce::Justification;
    // Returns other than aux.
    const bool effectReturn = ! input && ! aux;

    // The last field decides whether a caption draws: the two "Channel Source" captions sit at
    // different x, one per kind, and "Phantom" follows the switch's visibility after binding.
    const Caption captions[] = {
        { "Channel Source", { 246, 16, 126, 18 }, true, J::centred, input || aux },
        { "Channel Source", { 296, 16, 126, 18 }, true, J::centred, effectReturn },
        { "Channel Insert", { 540, 16, 126, 18 }, true, J::centredLeft, input },
        { "Low Cut", { 442, 88, 80, 18 }, false, J::centredLeft, input },
        { "Mic/Line", { 186, 48, 100, 18 }, false, J::centredLeft, input && oldClass },
        { "USB Return", { 320, 88, 100, 18 }, false, J::centredLeft, (input && oldClass) || ! input },
        { "Phantom", { 128, 110, 100, 18 }, false, J::centredLeft, input && phantomSwitch.isVisible() },
        { "Polarity", { 128, 174, 100, 18 }, false, J::centredLeft, input },
        { "Stereo Link", { 128, 238, 100, 18 }, false, J::centredLeft, input },
        { "Analog Input", { 218, 88, 100, 18 }, false, J::centredLeft, input },
        { "Frequency", { 440, 274, 80, 18 }, false, J::centredLeft, input },
        { "Mic Gain", { 230, 274, 56, 18 }, false, J::centredLeft, input },
        { "USB Trim", { 330, 274, 56, 18 }, false, J::centredLeft, (input && oldClass) || ! input },
        { "Aux Input", { 186, 48, 100, 18 }, false, J::centredLeft, aux },
        { "Gain", { 230, 274, 50, 18 }, false, J::centred, aux },
    };

    pagelook::drawCaptions (g, captions);

    // The range check keeps both the name lookup and the tile frame inside the effect table.
    if (input && insertEffect >= 0 && insertEffect < effectTypeCount())
    {
        pagelook::drawCaption (g, { EffectTypeNames[insertEffect], { 640, 109, 200, 18 }, false, J::centredLeft, true });
        g.drawImageAt (Images::getFrame ("main.effectTiles", insertEffect), 530, 170);
    }
}
