#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EffectsContext;

/*  Opening, rebuilding and closing the effect slots' windows, and building and binding the
    slot's editor. Everything lives in the effects context's holders. Message thread only.
*/

/** Slot 0-3. true opens the slot's window, or rebuilds an open one in place (new editor for the
    current type, new content, new title); false closes an open window as its close button does
    and does nothing when it is closed. */
void showEffectWindow (EffectsContext& context, int slot, bool show);

/** The close button's steps: open flag := 0, the content goes, the window is deleted once the
    current callback has returned (it stores its place first). */
void closeEffectWindow (EffectsContext& context, int slot);

/** At exit: deletes every open effect window and its content; each stores its place and its
    open flag stays, so it comes back at the next start. Editors and panels stay. */
void deleteEffectWindows (EffectsContext& context);

/** Builds the editor for the internal type and makes it the slot's editor, then deletes the
    previous one; nothing outside 0-60. */
void createEffectEditor (EffectsContext& context, int slot, int internalType);

/** Binds the slot's editor to the page shown (a page past the type's last goes back to the
    first) and updates the preset panel. */
void attachEffectEditor (EffectsContext& context, int slot);

/** Gives every open effect window its content size again at its current place. */
void resizeEffectWindows (EffectsContext& context);

/** The internal type of the slot's effect unit now (0-60), -1 without a mixer tree. */
int slotInternalType (int slot);

/** "FX 2 - Stereo Delay": the window title of a slot with an internal type. */
juce::String effectWindowTitle (int slot, int internalType);

/** True when the bounds lie at least partly on one of the displays. */
bool isOnSomeDisplay (juce::Rectangle<int> bounds);
