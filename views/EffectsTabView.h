#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The "FX" page of the channel area. The effects layer builds it, so the channel area reaches
    it through this interface: the shell installs a maker at start, and until one is installed
    the page is a plain stand-in that takes no entries. The channel area owns the page and hands
    it the entries of the inserts, effect units and their parameters, the local tree, meter bank
    3 and the 50 ms tick. Message thread only. */
class EffectsTabView : public juce::Component
{
public:
    using Maker = std::function<std::unique_ptr<EffectsTabView> (juce::Component* owner)>;

    ~EffectsTabView() override = default;

    /** Takes one change entry; always false. */
    virtual bool handleMessage (const ChangeEntry& entry) = 0;

    /** The maker the channel area builds the page with; null puts the stand-in back. */
    static void installMaker (Maker maker);

    /** Builds the page with the installed maker, or the stand-in. */
    static std::unique_ptr<EffectsTabView> make (juce::Component* owner);
};
