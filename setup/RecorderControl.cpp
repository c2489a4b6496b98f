/*
 * Runs the mixer's USB recorder: it lists the current USB folder, selects and plays files, and
 * drives the tape transport from two layouts, a full one with lamps and meters and a compact key
 * row. It reads everything from the mixer tree's state node (tape state, file, times, folder path,
 * entry count and entries), and it acts only by writing those parameters. handleMessage sends each
 * local change to the part of the page that shows it, and sends meter entries to the two meters.
 * currentEntry holds the row of the tape's file in the listing, or the row count when that file is
 * not listed. The table calls back through the TableListBoxModel methods.
 */
#include "RecorderControl.h"

#include "controls/Placement.h"
#include "controls/SignalTapMarker.h"
#include "controls/TapeTransport.h"
#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

#include <cstring>

namespace
{
    // The record sources of a USB output, in option order.
    const char* const recordSources[38] = {
        "Channel 01", "Channel 02", "Channel 03", "Channel 04", "Channel 05", "Channel 06", "Channel 07", "Channel 08",
        "Channel 09", "Channel 10", "Channel 11", "Channel 12", "Channel 13", "Channel 14", "Channel 15", "Channel 16",
        "Aux In L", "Aux In R", "FX 1 L", "FX 1 R", "FX 2 L", "FX 2 R", "FX 3 L", "FX 3 R", "FX 4 L", "FX 4 R",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "FX Send 1", "FX Send 2", "FX Send 3", "FX Send 4",
        "Main L", "Main R" };

    // The USB record channels 1 and 2 are the first two USB outputs of the routing.
    constexpr int firstUsbOutput = 24;

    // A path is kept to 255 bytes, the mixer's text length less its end mark.
    constexpr size_t maxPathLength = 255;

    constexpr int stopState = 0;
    constexpr int playState = 2;
    constexpr int recordState = 4;

    const juce::Colour recorderControlTextColour (0xffaaaaaa);

    /** Cuts a text at most max bytes long without splitting a UTF-8 character. */
    std::string cut (std::string text, size_t max)
    {
        // Shorter texts come back whole. For longer ones, text[max] is the first byte that would
        // be dropped.
        if (text.size() <= max)
            return text;

        size_t end = max;

        // Steps back over UTF-8 continuation bytes (10xxxxxx) until end reaches the lead byte of a
        // character, which is then cut off with the rest of it. Example: a two-byte character at
        // bytes 254 and 255 with max 255 moves end to 254, so both bytes go.
        while (end > 0 && (static_cast<unsigned char> (text[end]) & 0xc0) == 0x80)
            --end;

        text.resize (end);
        return text;
    }

    std::string textOf (const Cparam* p)
    {
        // A missing parameter and an empty buffer both read as an empty text.
        return p != nullptr && p->getTextBuffer() != nullptr ? std::string (p->getTextBuffer()) : std::string();
    }

    void setText (Cparam* p, const std::string& text)
    {
        // The parameter takes the text through its own parse, with the byte length passed
        // explicitly.
        if (p != nullptr)
            p->parse (text.c_str(), (int32_t) text.size());
    }

    /** The pictures of the compact row: normal and lit, in key order. */
    struct KeyLook
    {
        const char* normal;
        const char* lit;
    };

    // Indexed by compact key number; the stop key uses the same picture for both states.
    const KeyLook keyLooks[7] = {
        { "transport.stop", "transport.stop" },
        { "transport.play.normal", "transport.play.pressed" },
        { "transport.rewind.normal", "transport.rewind.pressed" },
        { "transport.forward.normal", "transport.forward.pressed" },
        { "transport.record.normal", "transport.record.pressed" },
        { "recorder.previous.normal", "recorder.previous.pressed" },
        { "recorder.next.normal", "recorder.next.pressed" },
    };

    // The key faces under the large row's lamps.
    const char* const fullKeyFaces[6] = {
        "recorder.key.stop", "recorder.key.play", "recorder.key.pause",
        "recorder.key.rewind", "recorder.key.forward", "recorder.key.record" };

    // Where the reel animation is drawn.
    const juce::Rectangle<int> reelsArea (536, 128, 184, 42);

    // Compact key numbers of the previous and next keys, which buttonClicked treats as track
    // steps.
    constexpr int previousKey = 5;
    constexpr int nextKey = 6;
}

RecorderControl::RecorderControl (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    fileTable.setName ("recorder entries");
    fileTable.setModel (this);
    auto& header = fileTable.getHeader();
    const auto fixed = juce::TableHeaderComponent::visible;
    // The column ids 1 and 2 are the column numbers that paintCell receives: 1 is the picture, 2
    // the name.
    header.addColumn ("No", 1, 30, 30, 30, fixed);
    header.addColumn ("Title", 2, 300, 300, 300, fixed);
    // The header is hidden, so the column widths are fixed only by these calls.
    fileTable.setHeaderHeight (0);
    fileTable.setOutlineThickness (1);
    fileTable.setColour (juce::ListBox::outlineColourId, juce::Colour (0xff464646));
    fileTable.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff212121));
    fileTable.setColour (juce::ListBox::textColourId, recorderControlTextColour);

    for (auto* box : { &pathBox, &elapsedBox, &remainingBox })
    {
        box->setDisplayOnly();
        box->setColour (juce::TextEditor::textColourId, recorderControlTextColour);
        box->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff111111));
        box->setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff464646));
    }

    // The bar only shows where the recorder is; the mixer does not take a position.
    positionBar.setInterceptsMouseClicks (false, false);
    // A starting range only; showRemaining replaces it once the tape reports a position range.
    positionBar.setRange (0.0, 216000.0, 1.0);
    positionBar.showValue (0);

    folderUpButton.setImages (Images::get ("recorder.folderUp.normal"), Images::get ("recorder.folderUp.pressed"));
    compactPlayFolderButton.setImages (Images::get ("recorder.playFolder.normal"), Images::get ("recorder.playFolder.down"));
    compactToggle.setImages (Images::get ("recorder.compact.normal"), Images::get ("recorder.compact.down"));

    lampUnlit = Images::get ("recorder.lamp.unlit");
    lampLit = Images::get ("recorder.lamp.lit");

    for (auto& lamp : lamps)
    {
        lamp.setImages (lampUnlit, lampLit);
        lamp.setInterceptsMouseClicks (false, false);
    }

    for (size_t k = 0; k < compactKeys.size(); ++k)
    {
        compactKeys[k].setImages (Images::get (keyLooks[k].normal), Images::get (keyLooks[k].lit));
        // Compact keys act on mouse down rather than on release.
        compactKeys[k].setTriggeredOnMouseDown (true);
    }

    // Both record channels get the same 38 sources, with ids from 1, since JUCE keeps 0 for
    // "none".
    for (int i = 0; i < 38; ++i)
        for (auto& box : sourceBoxes)
            box.addItem (recordSources[i], i + 1);

    for (int i = 0; i < 11; ++i)
        for (auto& box : tapBoxes)
            box.addItem (SignalTapNames[i], i + 1);

    for (auto* meter : { &recordMeter, &playMeter })
        meter->barCount = 2;

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &fileTable, &pathBox, &elapsedBox, &remainingBox, &positionBar, &folderUpButton,
             &nextButton, &previousButton, &playFolderButton, &compactPlayFolderButton, &compactToggle,
             &sourceBoxes[0], &sourceBoxes[1], &tapBoxes[0], &tapBoxes[1], &recordMeter, &playMeter })
        addAndMakeVisible (c);

    for (auto& lamp : lamps)
        addAndMakeVisible (lamp);

    // The click areas lie over the lamps, so they come after them.
    for (auto& click : lampClicks)
    {
        addAndMakeVisible (click);
        click.addListener (this);
    }

    for (auto& key : compactKeys)
    {
        addAndMakeVisible (key);
        key.addListener (this);
    }

    for (juce::Button* b : std::initializer_list<juce::Button*> { &folderUpButton, &nextButton, &previousButton })
        b->addListener (this);

    // Without a mixer tree the controls stay unbound, and every accessor below returns null or an
    // empty value.
    if (mixerTree != nullptr)
    {
        pathBox.setParam (mixerTree->stat->usbPath);
        pathBox.setDisplayOnly();
        playFolderButton.setParam (mixerTree->prefs->playnext);
        compactPlayFolderButton.setParam (mixerTree->prefs->playnext);
        compactToggle.setParam (mixerTree->localPrefs->reccompact);

        for (size_t i = 0; i < 2; ++i)
        {
            // Record channels 1 and 2 bind the source and tap position of outputs 24 and 25.
            auto* output = mixerTree->outputs[firstUsbOutput + (int) i];
            sourceBoxes[i].setParam (output->src);
            tapBoxes[i].setParam (output->pos);
        }

        bindings.add ({ &pathBox, &playFolderButton, &compactPlayFolderButton, &compactToggle,
                        &sourceBoxes[0], &sourceBoxes[1], &tapBoxes[0], &tapBoxes[1] });
    }

    // Sets lamps, keys, times and title from the current state before the first layout, so the
    // page never shows defaults.
    const auto state = stateNow();
    showFullTransportState (state);
    showTransportState (state);
    showElapsed();
    showRemaining();
    updateFileName();
    layOut();
}

RecorderControl::~RecorderControl()
{
    // Clears the table's model pointer to this object before the members are destroyed, so the
    // table makes no further calls on it.
    fileTable.setModel (nullptr);
}

//==============================================================================
Ctape* RecorderControl::tape()
{
    return mixerTree != nullptr ? mixerTree->stat->tape : nullptr;
}

Cstate* RecorderControl::stat()
{
    return mixerTree != nullptr ? mixerTree->stat : nullptr;
}

int RecorderControl::stateNow()
{
    auto* t = tape();
    // With no tape the state reads as stopped.
    return t != nullptr ? t->state->getIndex() : stopState;
}

std::string RecorderControl::listedFolder() const
{
    auto* s = stat();
    return s != nullptr ? textOf (s->usbPath) : std::string();
}

bool RecorderControl::entryIsFile (int row) const
{
    auto* s = stat();
    // A row counts as a file only when it is in range and its type index is 0; any other type is
    // treated as a folder.
    return s != nullptr && row >= 0 && row < Cstate::dirEntryCount && s->dirEntries[row]->type->getIndex() == 0;
}

std::string RecorderControl::entryName (int row) const
{
    auto* s = stat();
    return s != nullptr && row >= 0 && row < Cstate::dirEntryCount ? textOf (s->dirEntries[row]->entryName) : std::string();
}

void RecorderControl::setTapeFile (const std::string& path)
{
    if (auto* t = tape())
        setText (t->file, path);
}

void RecorderControl::setListedFolder (const std::string& path)
{
    if (auto* s = stat())
        setText (s->usbPath, path);
}

std::string RecorderControl::buildEntryPath (const std::string& folder, const std::string& name)
{
    auto path = folder;

    // Adds a separator only between a non-empty folder that lacks one and the name, and only while
    // there is room. Example: "/REC" and "a.wav" give "/REC/a.wav"; an empty folder gives "a.wav".
    if (! path.empty() && path.back() != '/' && path.size() < maxPathLength)
        path += '/';

    return cut (path + name, maxPathLength);
}

juce::String RecorderControl::titleOf (const std::string& file)
{
    const auto slash = file.rfind ('/');
    auto title = slash == std::string::npos ? file : file.substr (slash + 1);

    // A three-letter extension (".wav") is dropped.
    if (title.size() > 3 && title[title.size() - 4] == '.')
        title.resize (title.size() - 4);

    return juce::String::fromUTF8 (title.c_str(), (int) title.size());
}

//==============================================================================
int RecorderControl::getNumRows()
{
    auto* s = stat();
    return s != nullptr ? s->usbCount->getIndex() : 0;
}

void RecorderControl::selectCurrentFile()
{
    const auto folder = listedFolder();
    const auto file = tape() != nullptr ? textOf (tape()->file) : std::string();
    const auto count = getNumRows();
    // Starts at the row count, a row the table never has, so that no row is current unless the
    // loop below finds the file.
    currentEntry = count;

    // The tape's file must begin with the listed folder. Example: folder "/REC" and file
    // "/REC/a.wav" look for the name "a.wav". The file "/RECX/a.wav" fails the separator test, and
    // the top folder "/" looks for "a.wav" in "/a.wav".
    if (file.compare (0, folder.size(), folder) == 0)
    {
        // The entry's name follows the folder and its separating '/'; a folder that already
        // ends in '/' (the top level "/") brings its separator with it.
        auto start = folder.size();
        bool inFolder = true;

        if (! folder.empty() && folder.back() != '/')
        {
            inFolder = start < file.size() && file[start] == '/';
            ++start;
        }

        if (inFolder)
        {
            // jmin keeps substr in range when the file is exactly the folder followed by its
            // separator.
            const auto name = file.substr (juce::jmin (start, file.size()));

            for (int row = 0; row < count; ++row)
            {
                // Only file rows can match, so a folder with the same name is skipped.
                if (entryIsFile (row) && entryName (row) == name)
                {
                    currentEntry = row;
                    break;
                }
            }
        }
    }

    fileTable.updateContent();
    fileTable.repaint();
}

void RecorderControl::selectEntry (int row, bool play)
{
    setTapeFile (buildEntryPath (listedFolder(), entryName (row)));

    // Only a double click passes play; a single click loads the file without starting it.
    if (play)
        if (auto* t = tape())
            t->state->setIndex (playState);

    currentEntry = row;
}

void RecorderControl::nextTrack()
{
    const auto count = getNumRows();

    // Skips folders and stops at the last row without wrapping. With no current file, currentEntry
    // equals the count, so nothing happens.
    for (int row = currentEntry + 1; row < count; ++row)
    {
        if (entryIsFile (row))
        {
            currentEntry = row;
            setTapeFile (buildEntryPath (listedFolder(), entryName (row)));
            fileTable.repaint();
            return;
        }
    }
}

void RecorderControl::previousTrack()
{
    // Starts just before the current row. With no current file the start is the last row, so
    // "previous" goes to the last file of the folder.
    for (int row = juce::jmin (currentEntry, getNumRows()) - 1; row >= 0; --row)
    {
        if (entryIsFile (row))
        {
            currentEntry = row;
            setTapeFile (buildEntryPath (listedFolder(), entryName (row)));
            fileTable.repaint();
            return;
        }
    }
}

void RecorderControl::updateFileName()
{
    auto* s = stat();

    // With no USB stick mounted the title is cleared, whatever file name the tape still has.
    if (s == nullptr || s->usbmounted->getIndex() == 0)
        shownTitle = {};
    else
        shownTitle = titleOf (textOf (s->tape->file));
}

void RecorderControl::folderUp()
{
    // Works on enteredFolder, the last folder this page entered or left, not on the listed path.
    // Example: "/REC/LIVE" becomes "/REC", and "/REC" becomes the empty text.
    const auto slash = enteredFolder.rfind ('/');
    enteredFolder = slash == std::string::npos ? std::string() : enteredFolder.substr (0, slash);
    setListedFolder (enteredFolder);
    selectCurrentFile();
}

void RecorderControl::enterFolder (int row)
{
    auto folder = listedFolder();

    // Here an empty folder also gets a separator, so entering "REC" from nothing gives "/REC".
    if ((folder.empty() || folder.back() != '/') && folder.size() < maxPathLength)
        folder += '/';

    enteredFolder = cut (folder + entryName (row), maxPathLength);
    setListedFolder (enteredFolder);
    selectCurrentFile();
}

//==============================================================================
void RecorderControl::applyTransportButton (int button)
{
    // The transport table maps the current state and the pressed button to the next state. The
    // lamps show that state at once, without waiting for the tape to confirm it.
    const auto next = tapetransport::applyTransportButton (stateNow(), button);

    if (auto* t = tape())
        t->state->setIndex (next);

    showFullTransportState (next);
}

void RecorderControl::applyTransportKey (int key)
{
    const auto next = tapetransport::applyTransportKey (stateNow(), key);

    if (auto* t = tape())
        t->state->setIndex (next);

    showTransportState (next);
}

// Lamp k lights by entry k of fullLamps; the toggle changes without notifying listeners, so no
// click runs.
void RecorderControl::showFullTransportState (int state)
{
    const auto lit = tapetransport::fullLamps (state);

    for (size_t k = 0; k < lamps.size(); ++k)
        lamps[k].setToggleState (lit[k], juce::dontSendNotification);
}

void RecorderControl::showTransportState (int state)
{
    using namespace tapetransport;
    auto& play = compactKeys[keyPlayPause];
    auto& record = compactKeys[keyRecord];
    // The lit pictures of play and record change with the state, showing pause pictures where the
    // transport table calls for them.
    play.setImages (Images::get ("transport.play.normal"),
                    Images::get (showsPausePicture (state) ? "recorder.pause.lit" : "transport.play.pressed"));
    record.setImages (Images::get ("transport.record.normal"),
                      Images::get (showsRecordPausePicture (state) ? "recorder.recordPause.lit" : "transport.record.pressed"));
    // Lays the page out again after the pictures of two keys have changed.
    layOut();

    const auto lit = keyLamps (state);

    for (int k = 0; k < keyCount; ++k)
        compactKeys[(size_t) k].setToggleState (lit[(size_t) k], juce::dontSendNotification);
}

void RecorderControl::showElapsed()
{
    auto* t = tape();
    const auto elapsed = t != nullptr ? t->etime->getIndex() : 0;
    elapsedBox.setText (tapetransport::elapsedText (elapsed), juce::dontSendNotification);
    positionBar.showValue (elapsed);
}

void RecorderControl::showRemaining()
{
    auto* t = tape();

    if (t == nullptr)
        return;

    const auto remaining = t->rtime->getIndex();
    remainingBox.setText (tapetransport::remainingText (remaining), juce::dontSendNotification);

    // The range changes only when positionRangeEnd gives a positive end; otherwise the bar keeps
    // its last range.
    if (const auto end = tapetransport::positionRangeEnd (t->etime->getIndex(), remaining); end > 0)
    {
        positionBar.setRange (0.0, (double) end, 1.0);
        positionBar.showValue (t->etime->getIndex());
    }
}

void RecorderControl::stepAnimation()
{
    animationPhase = tapetransport::stepAnimation (stateNow(), animationCounter);
}

//==============================================================================
bool RecorderControl::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeMeter)
    {
        // Meter entry 9 carries at least four values: record left and right, then play left and
        // right.
        if (entry.index == 9 && entry.data != nullptr)
        {
            const auto* values = static_cast<const MeterValue*> (entry.data);
            recordMeter.setLevel (0, values[0]);
            recordMeter.setLevel (1, values[1]);
            playMeter.setLevel (0, values[2]);
            playMeter.setLevel (1, values[3]);
            // The meters repaint themselves; of the page only the reels change, and only
            // when their picture does.
            const auto shownPhase = animationPhase;
            stepAnimation();

            // The reels are repainted only when the animation phase changes, not on every meter
            // entry.
            if (animationPhase != shownPhase)
                repaint (reelsArea);
        }

        return false;
    }

    // A non-null state node means mixerTree is set, so the mixerTree uses below are valid.
    auto* s = stat();

    if (entry.kind != changeLocal || s == nullptr)
        return false;

    // The changed parameter is matched by address; only the first matching branch runs.
    const auto* p = entry.data;
    auto* t = s->tape;

    if (p == s->usbmounted)
    {
        updateFileName();
        repaint();
    }
    else if (p == mixerTree->prefs->playnext)
    {
        // Index 1 means on; both play-folder buttons mirror it without sending clicks.
        const auto on = mixerTree->prefs->playnext->getIndex() == 1;
        playFolderButton.setToggleState (on, juce::dontSendNotification);
        compactPlayFolderButton.setToggleState (on, juce::dontSendNotification);
    }
    else if (p == t->state)
    {
        showFullTransportState (t->state->getIndex());
        showTransportState (t->state->getIndex());
        repaint();
    }
    else if (p == t->file)
    {
        // A new tape file changes both the shown title and the current row of the listing.
        updateFileName();
        selectCurrentFile();
        repaint();
    }
    else if (p == t->etime)
    {
        showElapsed();
    }
    else if (p == t->rtime)
    {
        showRemaining();
    }
    else if (entry.group == 35)
    {
        // Any entry of group 35 updates the listing; a new path also refreshes the path box and
        // finds the current file again, and so does a new entry count.
        if (p == s->usbPath)
        {
            pathBox.refresh();
            selectCurrentFile();
        }
        else if (p == s->usbCount)
        {
            selectCurrentFile();
        }

        fileTable.updateContent();
        fileTable.repaint();
    }
    else if (p == mixerTree->localPrefs->reccompact)
    {
        compactToggle.refresh();
        // The compact mode changes this page's size, so the tool windows are fitted again before
        // the page lays itself out.
        windowFunctions().refitToolWindows();
        layOut();
        repaint();
    }
    else
    {
        bindings.refreshFor (entry);
    }

    // Every path returns false, so the entry is never reported as consumed.
    return false;
}

//==============================================================================
void RecorderControl::buttonClicked (juce::Button* button)
{
    if (button == &folderUpButton)
        folderUp();
    else if (button == &nextButton || button == &compactKeys[nextKey])
        nextTrack();
    else if (button == &previousButton || button == &compactKeys[previousKey])
        previousTrack();

    // Lamp click area k is transport button k of the full row.
    for (size_t k = 0; k < lampClicks.size(); ++k)
        if (button == &lampClicks[k])
            applyTransportButton ((int) k);

    // The compact key with the same number as a button runs the transport key of that number.
    for (int k = 0; k < tapetransport::keyCount; ++k)
        if (button == &compactKeys[(size_t) k])
            applyTransportKey (k);
}

void RecorderControl::selectRow (int row)
{
    fileTable.selectRow (row, false, true);
}

void RecorderControl::cellClicked (int row, int, const juce::MouseEvent& e)
{
    // A drag that started on a cell is not a click.
    if (e.mouseWasDraggedSinceMouseDown())
        return;

    selectRow (row);

    // A single click loads the row as the tape file only while the transport is stopped; otherwise
    // it just selects the row.
    if (stateNow() == stopState)
        selectEntry (row, false);
}

void RecorderControl::cellDoubleClicked (int row, int, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
        return;

    selectRow (row);

    if (entryIsFile (row))
        selectEntry (row, true);
    else
        enterFolder (row);
}

// The current file's row is filled even when not selected. A selected row also gets lines along
// its top and bottom edges.
void RecorderControl::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The current file stays orange when selected too, its text then dark on the orange.
    if (row == currentEntry)
        g.fillAll (juce::Colour (0xfffc8000));
    else if (selected)
        g.fillAll (juce::Colour (0xff3e3e3e));

    if (selected)
    {
        g.setColour (juce::Colour (0xff42f2e8));
        g.drawHorizontalLine (0, 0.0f, (float) width);
        g.drawHorizontalLine (height - 1, 0.0f, (float) width);
    }
}

void RecorderControl::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // On the filled current row a selected cell's text turns dark, so it stays readable.
    g.setColour (selected ? (row == currentEntry ? juce::Colour (0xff111111) : juce::Colour (0xff42f2e8)) : recorderControlTextColour);

    if (column == 1)
    {
        // The picture is a square inset 3 pixels from each edge of the row height.
        const auto picture = Images::get (entryIsFile (row) ? "recorder.entry.file" : "recorder.entry.folder");
        g.drawImage (picture, juce::Rectangle<float> (8.0f, 3.0f, (float) height - 6.0f, (float) height - 6.0f),
                     juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        const auto name = entryName (row);
        g.drawText (juce::String::fromUTF8 (name.c_str(), (int) name.size()), 2, 0, width - 4, height,
                    juce::Justification::centredLeft, true);
    }

    g.setColour (juce::Colour (0xff8a8a8a));
    g.drawVerticalLine (width - 1, 0.0f, (float) height);
    g.drawHorizontalLine (height - 1, 0.0f, (float) width);
}

//==============================================================================
const char* RecorderControl::remainingCaption (int state)
{
    // While recording, the right-hand time box is captioned as dropouts.
    return tapetransport::isRecording (state) ? "Dropouts" : "Remaining";
}

bool RecorderControl::isCompact() const
{
    return compactToggle.getToggleState();
}

void RecorderControl::layOut()
{
    const auto compact = isCompact();
    // JUCE calls resized only when the size changes, so resized is called here as well. That way a
    // change of pictures alone still places and shows the controls.
    setSize (compact ? compactWidth : fullWidth, compact ? compactHeight : fullHeight);
    resized();
}

void RecorderControl::resized()
{
    const auto compact = isCompact();

    applyPlacement ({
        { &compactToggle, 15, 8, 36, 36 },
        { &folderUpButton, 56, 16, folderUpButton.imageWidth, folderUpButton.imageHeight },
        { &pathBox, 90, 16, 275, 20 },
        { &fileTable, 15, 52, 350, compact ? 222 : 340 },
    });

    // Controls of the full layout only; each one is hidden in compact mode and shown otherwise.
    juce::Component* fullOnly[] = { &previousButton, &nextButton, &playFolderButton, &sourceBoxes[0], &sourceBoxes[1],
                                    &tapBoxes[0], &tapBoxes[1], &recordMeter, &playMeter };

    for (auto* c : fullOnly)
        c->setVisible (! compact);

    for (size_t k = 0; k < lamps.size(); ++k)
    {
        lamps[k].setVisible (! compact);
        lampClicks[k].setVisible (! compact);
    }

    for (auto& key : compactKeys)
        key.setVisible (compact);

    compactPlayFolderButton.setVisible (compact);

    if (compact)
    {
        applyPlacement ({
            { &positionBar, 15, 278, 350, 12 },
            { &elapsedBox, 15, 294, 68, 20 },
            { &remainingBox, 297, 294, 68, 20 },
            { &compactPlayFolderButton, 270, 294, 20, 20 },
        });

        for (int k = 0; k < (int) compactKeys.size(); ++k)
            compactKeys[(size_t) k].setBounds ((k < 5 ? 94 : 104) + 23 * k, 294, 20, 20);

        return;
    }

    applyPlacement ({
        { &previousButton, 15, 400, 78, 26 },
        { &nextButton, 115, 400, 78, 26 },
        { &playFolderButton, 267, 400, 98, 26 },
        { &positionBar, 470, 16, 315, 19 },
        { &elapsedBox, 400, 16, 68, 19 },
        { &remainingBox, 787, 16, 68, 19 },
        { &sourceBoxes[0], 546, 370, 100, 24 },
        { &sourceBoxes[1], 546, 400, 100, 24 },
        { &tapBoxes[0], 666, 370, 120, 24 },
        { &tapBoxes[1], 666, 400, 120, 24 },
        { &recordMeter, 396, 80, 47, 255 },
        { &playMeter, 812, 80, 47, 255 },
    });

    for (int k = 0; k < (int) lamps.size(); ++k)
    {
        const juce::Rectangle<int> area (470 + 53 * k, 278, lamps[(size_t) k].imageWidth, lamps[(size_t) k].imageHeight);
        lamps[(size_t) k].setBounds (area);
        // Each click area is 53 pixels wide, the lamp pitch, so the whole row between lamps can be
        // clicked.
        lampClicks[(size_t) k].setBounds (area.withWidth (53));
    }
}

void RecorderControl::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));

    const auto state = stateNow();

    auto text = [&g] (const juce::String& s, int x, int y, int w, int h, juce::Justification j)
    {
        g.drawText (s, x, y, w, h, j, true);
    };

    if (! isCompact())
    {
        g.setColour (juce::Colour (0xff1a1a1a));
        g.fillRoundedRectangle (450.0f, 52.0f, 355.0f, 295.0f, 4.0f);
        g.drawImageAt (Images::get ("recorder.display"), 470, 60);
        g.drawImageAt (Images::get ("recorder.scale"), 476, 260);

        // The recording mark shows only in the plain record state.
        if (state == recordState)
            g.drawImageAt (Images::get ("recorder.recIndicator"), 774, 261);

        // The reel picture is picked by animationPhase, which handleMessage advances on meter
        // entries.
        g.drawImageAt (Images::get ("recorder.reels." + juce::String (animationPhase)), reelsArea.getX(), reelsArea.getY());

        // The key faces of the large row, under its lamps.
        for (int k = 0; k < 6; ++k)
            g.drawImageAt (Images::get (fullKeyFaces[k]), 472 + 53 * k, 294);

        g.setColour (recorderControlTextColour);
        g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
        text ("Rec", 396, 340, 47, 20, juce::Justification::centred);
        text ("Play", 812, 340, 47, 20, juce::Justification::centred);
        g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold | juce::Font::italic));
        text (shownTitle, 506, 86, 244, 20, juce::Justification::centredLeft);
        g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
        text ("Rec Left", 470, 374, 100, 20, juce::Justification::centredLeft);
        text ("Rec Right", 470, 404, 100, 20, juce::Justification::centredLeft);
        text ("Elapsed", 410, 34, 100, 20, juce::Justification::centredLeft);
        text (remainingCaption (state), 790, 34, 100, 20, juce::Justification::centredLeft);
    }
}
