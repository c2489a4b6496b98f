#pragma once

#include "controls/PinnedWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cfxinfobox;
class Cparam;
class EffectContent;
class EffectsContext;

/** The content of an effect slot's window: the slot's editor between its two side panels. It
    shows all three without owning them (they live in the effects context's holders); an editor
    deleted while shown leaves it by its own deletion. */
class EffectComponent : public juce::Component
{
public:
    /** The size the content needs: the editor sits at y 4 and is 238 high. */
    static constexpr int contentWidth = 854;
    static constexpr int contentHeight = 242;

    explicit EffectComponent (int slot);
    ~EffectComponent() override;

    /** Adds, visible and in this order, the editor (may be null) and the two side panels. */
    void show (EffectContent* editor, Cfxinfobox* meterPanel, Cfxinfobox* presetPanel);

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getSlot() const noexcept { return slot; }

private:
    const int slot;
    juce::Component::SafePointer<juce::Component> editor, meterPanel, presetPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectComponent)
};

//==============================================================================
/** The floating window of one effect slot. It shows the slot's EffectComponent without owning
    it; the effects context holds both.

    A plain Escape closes it as its close button does. Closing clears the slot's open flag,
    deletes the content and hands the window to the context, which deletes it once the callback
    that closed it has returned; the editor and the side panels live on. The maximise button is
    the pin shared by the four effect windows. The window stores its place in the slot's saved
    window state when it closes and when it is deleted. Message thread only.
*/
class EffectWindow : public PinnedWindow
{
public:
    EffectWindow (EffectsContext& context, int slot, const juce::String& title);
    ~EffectWindow() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void closeButtonPressed() override;

    /** Toggles the effect windows' shared keep-on-top preference and applies it to this window
        only; the others take it when they are created again. */
    void maximiseButtonPressed() override;

    /** Stores the window's place into the slot's saved state text. */
    void storeState();

    /** Shows the pin preference on the maximise button and pins the window when it is on. */
    void applyPin();

    int getSlot() const noexcept { return slot; }

    /** The slot's saved window entry: its open flag and its state text. */
    static Cparam* openFlagOf (int slot);
    static Cparam* stateTextOf (int slot);

    /** The effect windows' keep-on-top preference (the first of the pins). */
    static Cparam* pinPreference();

private:
    EffectsContext& context;
    const int slot;
    bool stateStored = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectWindow)
};
