/*
 * Builds a slot window's content, which places the editor and two side panels at fixed spots, and
 * the window itself, whose closing, pin and stored place go through the mixer tree's local
 * preferences. The content holds its children through SafePointers, so a child deleted elsewhere
 * reads as null in resized. Each slot's saved entry sits in the windows array from the fx1 key on,
 * while the pin is the first winontop entry, shared by all slots.
 */
#include "EffectWindow.h"

#include "controls/ToolWindowKeys.h"
#include "effects/Cfxinfobox.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindows.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr juce::uint32 windowBackground = 0xff111111;
    constexpr juce::uint32 titleColour = 0xff42f2e8;
    constexpr juce::uint32 contentFill = 0xff3e3e3e;
    constexpr juce::uint32 contentOutline = 0xff606060;

    // Slots 0-3 map to consecutive entries from WindowKey::fx1, e.g. slot 2 reads entry fx1 + 2; a
    // missing tree, missing prefs or out-of-range slot gives null, which the static accessors
    // below pass on.
    Cwindowstate* entryOf (int slot)
    {
        if (mixerTree == nullptr || mixerTree->localPrefs == nullptr || slot < 0 || slot > 3)
            return nullptr;

        return mixerTree->localPrefs->windows[(int) WindowKey::fx1 + slot];
    }
}

//==============================================================================
EffectComponent::EffectComponent (int slotIndex) : slot (slotIndex)
{
    setSize (contentWidth, contentHeight);
}

EffectComponent::~EffectComponent()
{
    // The editor and the panels belong to the effects context and outlive this.
    removeAllChildren();
}

void EffectComponent::show (EffectContent* newEditor, Cfxinfobox* newMeterPanel, Cfxinfobox* newPresetPanel)
{
    editor = newEditor;
    meterPanel = newMeterPanel;
    presetPanel = newPresetPanel;

    // Each child is added only when present; a null argument or an already deleted component reads
    // as null through its SafePointer.
    for (auto* child : { editor.getComponent(), meterPanel.getComponent(), presetPanel.getComponent() })
        if (child != nullptr)
            addAndMakeVisible (*child);

    resized();
}

void EffectComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (contentFill));
    g.setColour (juce::Colour (contentOutline));
    g.drawRect (getLocalBounds(), 2);
}

void EffectComponent::resized()
{
    // Fixed places; only the preset panel follows the right edge.
    if (meterPanel != nullptr)
        meterPanel->setBounds (2, 0, 50, 240);

    if (presetPanel != nullptr)
        presetPanel->setBounds (getWidth() - 46, 0, 44, 240);

    // The 758 x 238 area matches EffectLayout's default size, and from y 4 it ends exactly at
    // contentHeight 242.
    if (editor != nullptr)
        editor->setBounds (50, 4, 758, 238);
}

//==============================================================================
EffectWindow::EffectWindow (EffectsContext& effectsContext, int slotIndex, const juce::String& title)
    : PinnedWindow (title, juce::Colour (windowBackground), DocumentWindow::allButtons),
      context (effectsContext),
      slot (slotIndex)
{
    setColour (DocumentWindow::textColourId, juce::Colour (titleColour));
}

EffectWindow::~EffectWindow()
{
    // A close usually stored the place already; the flag skips a second store, and stays false
    // when there was no state text to write into.
    if (! stateStored)
        storeState();

    // The content belongs to the effects context.
    clearContentComponent();
}

bool EffectWindow::keyPressed (const juce::KeyPress& key)
{
    return closeOnPlainEscape (*this, key);
}

void EffectWindow::closeButtonPressed()
{
    closeEffectWindow (context, slot);
}

void EffectWindow::maximiseButtonPressed()
{
    if (auto* pin = pinPreference())
        togglePin (*pin);
}

void EffectWindow::applyPin()
{
    showPin (pinPreference());
}

void EffectWindow::storeState()
{
    if (auto* state = stateTextOf (slot))
    {
        state->parseText (getWindowStateAsString().toRawUTF8());
        stateStored = true;
    }
}

Cparam* EffectWindow::openFlagOf (int slot)
{
    auto* entry = entryOf (slot);
    return entry != nullptr ? entry->actpage : nullptr;
}

Cparam* EffectWindow::stateTextOf (int slot)
{
    auto* entry = entryOf (slot);
    return entry != nullptr ? entry->state : nullptr;
}

Cparam* EffectWindow::pinPreference()
{
    if (mixerTree == nullptr || mixerTree->localPrefs == nullptr)
        return nullptr;

    return mixerTree->localPrefs->winontop[0];
}
