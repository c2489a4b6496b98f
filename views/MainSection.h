#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The control strip at the right edge of the main window: window buttons, presets, copy and
    paste, the snapshot and recorder panels, the sends-on-fader layers and the master strip.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class MainSection : public juce::Component
{
public:
    explicit MainSection (juce::Component* owner);
    ~MainSection() override;

    bool handleMessage (const ChangeEntry& entry);
    void setLayer (int layer);

    // The snapshot, recorder and preset actions that the buttons and the application commands
    // share; they act once the section's panels exist.

    /** mode 0 save, 1 load; tab is the channel area's current tab. */
    void openPresetSelect (int mode, int tab);
    void showSnapshot();
    void loadSnapshot();

    /** 0 stop, 1 play/pause, 2 rewind/previous, 3 forward/next, 4 record. */
    void transportCommand (int command);
    void showTransportState (int state);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSection)
};
