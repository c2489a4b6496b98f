#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The panel that edits one effect slot. The effects tab builds one per open slot for the slot's
    internal type, binds it with attach and hands it the change entries of the slot.

    - attach (slot 0-3, page or half, internal type 0-60) rebinds every control each time; it may
      run more than once for one page change and keeps nothing from the call before.
    - handleMessage gets 'N' entries of the slot's parameters and local view node and 'M' entries
      of the effect meters; true only means the entry concerned this editor.
*/
class EffectContent : public juce::Component
{
public:
    virtual bool handleMessage (const ChangeEntry& entry) = 0;
    virtual void attach (int slot, int page, int internalType) = 0;
};
