#pragma once

#include "controls/BindingSet.h"
#include "controls/iButton.h"
#include "controls/jButton.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <string>

class Ctape;
class Cstate;

/** The USB recorder page: the folder of the mixer's USB stick as the mixer lists it, with
    folder up, next and previous track and folder playback; the two record sources with their
    taps; the record and play meters; the recorder display with its times, position and reel
    animation; and the transport as a large row (full view) or a small one (compact view).

    The page lives for the whole run and follows every change entry, also while its window is
    closed. It only writes parameters (the transport state, the current file, the listed folder,
    the bound switches and selectors); the mixer answers with the listing and times it shows.
    Message thread only. */
class RecorderControl : public juce::Component,
                        public juce::TableListBoxModel,
                        public juce::Button::Listener
{
public:
    static constexpr int fullWidth = 880;
    static constexpr int fullHeight = 460;
    static constexpr int compactWidth = 380;
    static constexpr int compactHeight = 348;

    explicit RecorderControl (juce::Component* owner);
    ~RecorderControl() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Marks the listed entry that is the recorder's current file, or none (the entry count)
        when the file is not in the listed folder. */
    void selectCurrentFile();

    /** Makes the row's entry the recorder's file, and plays it when asked. */
    void selectEntry (int row, bool play);

    /** The next or previous file of the listing (folders are skipped) becomes the recorder's
        file; nothing happens when there is none that way. */
    void nextTrack();
    void previousTrack();

    /** The title the display shows: the current file's name without its folder and without a
        three-letter extension; empty while no stick is mounted. */
    void updateFileName();

    /** Full row button 0-5 (Stop, Play, Pause, Rewind, Forward, Record) and compact key 0-4
        (Stop, Play/Pause, Rewind, Forward, Record): step the transport state by the row's table
        and show the result on that row at once. */
    void applyTransportButton (int button);
    void applyTransportKey (int key);

    void showFullTransportState (int state);
    void showTransportState (int state);
    void showElapsed();
    void showRemaining();

    /** One step of the reel animation, on each recorder meter entry. */
    void stepAnimation();

    /** "folder up": one level above the folder last entered here; the top level when that
        folder holds no '/'. */
    void folderUp();

    /** A double-click on a folder entry: enters it. */
    void enterFolder (int row);

    bool isCompact() const;

    /** The caption over the remaining box: "Dropouts" while recording, else "Remaining". */
    static const char* remainingCaption (int state);

    int getCurrentEntry() const noexcept { return currentEntry; }
    int getAnimationPhase() const noexcept { return animationPhase; }
    const juce::String& getShownTitle() const noexcept { return shownTitle; }
    const std::string& getEnteredFolder() const noexcept { return enteredFolder; }

    /** The full path of a listed entry: the listed folder, a '/' unless it already ends in one
        (or is empty), and the entry's name, cut at 255 bytes. */
    static std::string buildEntryPath (const std::string& folder, const std::string& name);

    /** The title shown for a file path (the rule of updateFileName, stick mounted). */
    static juce::String titleOf (const std::string& file);

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::TableListBox fileTable;
    xTextbox pathBox;
    xTextbox elapsedBox;
    xTextbox remainingBox;
    xFader positionBar { 1 };
    iButton folderUpButton;
    xButton nextButton { "Next Track", juce::Colour (0xff42f2e8) };
    xButton previousButton { "Prev. Track", juce::Colour (0xff42f2e8) };
    xButton playFolderButton { "Play Folder", juce::Colour (0xff42f2e8) };
    iButton compactPlayFolderButton;
    iButton compactToggle;
    std::array<iButton, 6> lamps;
    std::array<jButton, 6> lampClicks;
    std::array<iButton, 7> compactKeys;   // Stop, Play/Pause, Rewind, Forward, Record, Previous, Next
    std::array<xCombobox, 2> sourceBoxes;
    std::array<xCombobox, 2> tapBoxes;
    gMeter recordMeter { 0 };
    gMeter playMeter { 0 };

private:
    static Ctape* tape();
    static Cstate* stat();
    static int stateNow();
    std::string listedFolder() const;
    bool entryIsFile (int row) const;
    std::string entryName (int row) const;
    void setTapeFile (const std::string& path);
    void setListedFolder (const std::string& path);
    void selectRow (int row);
    void layOut();

    [[maybe_unused]] juce::Component* owner;    // the owner it was made for, kept; nothing here reads it yet
    BindingSet bindings;
    int currentEntry = 0;
    int animationPhase = 0;
    int animationCounter = 0;
    juce::String shownTitle;
    std::string enteredFolder;
    juce::Image lampUnlit, lampLit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderControl)
};
