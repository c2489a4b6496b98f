/*
 * Builds the "Monitor" setup page: a source list, two PFL/AFL selectors, four switches and three
 * faders, each with a value box, all tied to the mixer's solo node. The constructor styles and
 * adds the controls, binds each one to its solo parameter and fills a placement table that
 * resized() applies. handleMessage passes local solo changes to the binding set, which refreshes
 * the controls on that parameter. paint draws only the well and the fixed captions.
 */
#include "MonitorSetup.h"

#include "SetupPageLook.h"

#include "model/mixer/GlobalNodes.h"
#include "model/mixer/MixerTree.h"

namespace
{
    // Option names of the channel and bus solo selectors, in option order; the constructors pass
    // their count of 2 with them.
    const char* const soloModes[] = { "PFL", "AFL" };

    constexpr juce::uint32 monitorSetupAccent = 0xff42f2e8;
    constexpr juce::uint32 dark = 0xff212121;

    using setuplook::Text;
    const auto centred = juce::Justification::centred;

    // Captions drawn by paint in page coordinates; the last three sit under the level, trim and
    // dim faders.
    const Text monitorTexts[] = {
        { "Monitor Settings:", { 30, 15, 160, 30 }, true },
        { "Monitor Source", { 50, 48, 160, 30 } },
        { "Channel Solo", { 50, 78, 160, 30 } },
        { "Bus Solo", { 50, 108, 160, 30 } },
        { "PFL Attenuation", { 50, 138, 160, 30 } },
        { "Monitor Level", { 115, 306, 100, 30 }, false, centred },
        { "Source Trim", { 215, 306, 100, 30 }, false, centred },
        { "Dim Gain", { 315, 306, 100, 30 }, false, centred },
    };
}

// Item i appears in the combo box with id i + 1, because a JUCE ComboBox item id of 0 means
// "nothing selected".
const char* const MonitorSetup::sourceItems[sourceCount] = {
    "OFF", "LR", "LR PFL", "LR AFL", "AUX", "USB 17/18", "BUS 1", "BUS 2", "BUS 3", "BUS 4", "BUS 5", "BUS 6",
    "BUS 1/2", "BUS 3/4", "BUS 5/6" };

MonitorSetup::MonitorSetup()
    : channelSolo (false, soloModes, 2, 60, juce::Colour (setuplook::textColour)),
      busSolo (false, soloModes, 2, 60, juce::Colour (setuplook::textColour))
{
    // Taken before any control is bound; every parameter bound below comes from this one node.
    auto& solo = *mixerTree->config->solo;

    for (int i = 0; i < sourceCount; ++i)
        sourceBox.addItem (sourceItems[i], i + 1);

    sourceBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    sourceBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
    sourceBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    sourceBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    mute.setColour (juce::TextButton::textColourOffId, juce::Colour (setuplook::textColour));

    // The dim gain attenuates: its fader is filled from the other end.
    for (size_t i = 0; i < faders.size(); ++i)
    {
        // Only the third fader, the dim gain, swaps its fill and track colours.
        const bool reversed = i == 2;
        faders[i].setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (reversed ? dark : monitorSetupAccent));
        faders[i].setColour (juce::Slider::trackColourId, juce::Colour (reversed ? monitorSetupAccent : dark));
    }

    // The value boxes share one well colour for outline and background, so no border shows.
    for (auto& box : valueBoxes)
    {
        box.setColour (juce::TextEditor::outlineColourId, juce::Colour (setuplook::wellColour));
        box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (setuplook::wellColour));
        box.setColour (juce::TextEditor::textColourId, juce::Colour (monitorSetupAccent));
    }

    // Scales go in before their faders, so a fader lies over its scale.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &sourceBox, &channelSolo, &busSolo, &pflDim, &dim, &mono, &mute,
             &levelScale, &trimScale, &dimScale,
             &faders[0], &faders[1], &faders[2], &valueBoxes[0], &valueBoxes[1], &valueBoxes[2] })
        addAndMakeVisible (c);

    // Same order as faders and valueBoxes: level, source trim, dim gain.
    Cparam* const faderParams[] = { solo.level, solo.sourcetrim, solo.dimatt };

    sourceBox.setParam (solo.source);
    channelSolo.setParam (solo.chmode);
    busSolo.setParam (solo.busmode);
    pflDim.setParam (solo.dimpfl);
    dim.setParam (solo.dim);
    mono.setParam (solo.mono);
    mute.setParam (solo.mute);
    bindings.add ({ &sourceBox, &channelSolo, &busSolo, &pflDim, &dim, &mono, &mute });

    for (size_t i = 0; i < faders.size(); ++i)
    {
        faders[i].setParam (faderParams[i]);
        valueBoxes[i].setParam (faderParams[i]);
        // A fader and its value box share one parameter and are bound together, so a change from
        // either one refreshes both.
        bindings.add ({ &faders[i], &valueBoxes[i] });
    }

    // Coordinates are fixed page coordinates for the pageWidth by pageHeight page; each scale sits
    // a few pixels left of and inside its fader's area.
    placements = {
        { &sourceBox, 150, 50, 100, 24 },
        { &channelSolo, 150, 80, 200, 26 },
        { &busSolo, 150, 110, 200, 26 },
        { &pflDim, 150, 140, 200, 26 },
        { &dim, 346, 140, 43, 24 },
        { &mono, 450, 140, 43, 24 },
        { &mute, 450, 260, 43, 24 },
        { &faders[0], 150, 200, 32, 114 },
        { &faders[1], 250, 200, 32, 114 },
        { &faders[2], 350, 200, 32, 114 },
        { &levelScale, 138, 204, 42, 106 },
        { &trimScale, 238, 204, 42, 106 },
        { &dimScale, 350, 204, 32, 106 },
        { &valueBoxes[0], 140, 184, 66, 17 },
        { &valueBoxes[1], 240, 184, 62, 17 },
        { &valueBoxes[2], 344, 184, 62, 17 },
    };

    // Sizing the page makes JUCE call resized, which applies the placements.
    setSize (pageWidth, pageHeight);
}

MonitorSetup::~MonitorSetup() = default;

bool MonitorSetup::handleMessage (const ChangeEntry& entry)
{
    // Only local changes of the solo group concern this page; every other entry is ignored, and
    // the page never reports an entry as consumed.
    if (entry.kind == changeLocal && entry.group == kindSolo)
        bindings.refreshFor (entry);

    return false;
}

void MonitorSetup::resized()
{
    placements.apply();
}

void MonitorSetup::paint (juce::Graphics& g)
{
    setuplook::fillWell (g, *this);
    setuplook::drawTexts (g, monitorTexts);
}
