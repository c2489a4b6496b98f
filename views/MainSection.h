#pragma once

#include "controls/CeqCurve.h"
#include "controls/Cdyngraph.h"
#include "controls/iButton.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xTextbox.h"
#include "model/mixer/LocalPrefs.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/GeqGraph.h"
#include "views/strips/ChannelStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The control strip at the right edge of the main window, 166 x 712 at scale 1.0: window
    buttons, presets, copy and paste, the snapshot and recorder panels, the automix and mute
    groups, the sends-on-fader layers with the four effect slots, and a column with the layer
    master's EQ and dynamics thumbnails, pan bar and strip.

    It follows the layer ("busmaster"): the master strip, thumbnails and meters show the strip
    layer + 21. It also carries a few jobs of the whole window that arrive as changes here: the
    GUI scale, the request to close all windows and a changed model class. Message thread only. */
class MainSection : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener
{
public:
    static constexpr int sectionWidth = 166;
    static constexpr int sectionHeight = 712;
    static constexpr int layerCount = 15;
    static constexpr int mainLayer = 10;
    static constexpr int firstDcaLayer = 11;

    explicit MainSection (juce::Component* owner);
    ~MainSection() override;

    /** Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Selects a sends-on-fader layer 0-14 and shows its master. */
    void setLayer (int layer);
    int getLayer() const noexcept { return layer; }

    /** Loads the EQ thumbnail from the six bands of a strip; nothing for a strip without EQ. */
    void showEqThumbnail (int channel);

    // The snapshot, recorder and preset actions that the buttons and the application commands
    // share; they act once the section's panels exist.

    /** mode 0 save, 1 load; tab is the channel area's current tab. */
    void openPresetSelect (int mode, int tab);

    /** Lights or darkens "Paste": a copy lights it, and a saver that reuses the shared text
        buffer darkens it, since the buffer then no longer holds the copied strip. */
    void setPasteLit (bool lit);

    /** Shows the snapshot of the local "number": its name, in the accent colour when it is the
        mixer's current one. */
    void showSnapshot();

    /** Loads the shown snapshot at the mixer (asking first when the load confirmation is on);
        offline, or while a load is under way, nothing is sent. */
    void loadSnapshot();

    /** 0 stop, 1 play/pause, 2 rewind/previous, 3 forward/next, 4 record. Rewind and forward
        step to the previous or next file of the USB list unless the tape plays or pauses. */
    void transportCommand (int command);

    /** Makes USB entry 0-199 the tape file: the list's folder and the entry's name, at most 255
        characters. */
    void selectEntry (int entry);

    /** The transport buttons' pictures and lit states for a tape state. */
    void showTransportState (int state);

    /** The strip copied last (a channel index), -1 when there is none. */
    int getCopiedChannel() const noexcept { return copiedChannel; }

    /** The file box's text for a recorder file: the name without folder and a four-character
        extension. */
    static juce::String recorderFileText (const juce::String& file);

    /** The roles of the large pictures this section's first paint draws, to decode early. */
    static juce::StringArray picturesOfFirstPaint();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox*) override {}

    // The controls, for the shell and tests.
    iButton setupButton, inOutButton, utilityButton, resizeButton;
    std::array<iButton, 4> presetButtons;              // Save, Load, Copy, Paste
    iButton snapshotButton, snapshotPrevious, snapshotNext, snapshotLoad;
    juce::Label snapshotNumber;
    xTextbox snapshotName;
    iButton recorderButton;
    xTextbox recorderFile;
    xFader recorderProgress { 0 };
    std::array<iButton, 5> transportButtons;           // stop, play, rewind, forward, record
    std::array<xButton, 4> effectSlots;
    std::array<xButton, layerCount> layerButtons;
    std::array<xButton, 4> muteGroups;
    std::array<xButton, 2> automix;                    // X, Y
    std::array<tButton, 2> automixLocks { tButton ("", 0), tButton ("", 0) };
    xButton clearSolo { "Clr Solo", juce::Colour (0xfffed641) };
    gMeter reductionMeter { 5 };
    Cdyngraph dynamicsThumbnail { 1, 32 };
    CeqCurve eqThumbnail;
    GeqGraph geqThumbnail;
    xButton eqThumbnailButton, dynamicsThumbnailButton;
    xFader panBar { 0 };
    ChannelStrip masterStrip;

private:
    int masterChannel() const noexcept { return layer + 21; }
    bool showsThumbnails() const noexcept;
    void showTape (const ChangeEntry& entry);
    void showPreference (const ChangeEntry& entry);
    void showBusName (int channel);
    void showDynamicsLook();
    void showMeters (const ChangeEntry& entry);
    void modelClassChanged();
    void applyGuiScale();
    void clickedInRow (juce::Button* button);
    int currentTab() const;
    void showTab (int tab);
    void showWindowState (juce::Button& button, WindowKey key);
    void copyChannel();
    void pasteChannel();
    void clearAllSolos();
    void stepFile (int direction);

    int layer = mainLayer;
    int copiedChannel = -1;
    int shownSnapshot = -1;
    int currentUsbEntry = 0;
    juce::Component* owner;

    juce::Image effectTiles, logo, linkMark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSection)
};
