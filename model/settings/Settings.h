#pragma once

#include "model/fileaccess/FileAccess.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

/** The settings file keeps the last mixer state and the preferences between runs: the mixer tree
    as TreeText without its "-" branches, then the "-localprefs" node. It is read once at start
    and written at exit, when it is missing at start (with the default state) and when the user
    initialises all settings offline. Everything here runs on the message thread. */

/** The room for one settings text; the whole file is written from it. */
constexpr int32_t settingsBufferSize = 100000;

/** The largest settings file that is read (ten times any settings text): the limit of every text
    file; a larger one counts as unreadable, so a stray huge file cannot stall the start. */
constexpr size_t settingsFileSizeLimit = fileAccess::textFileSizeLimit;

/** The file name inside the program's application-data folder. */
constexpr const char* settingsFileName = "SonderEdit.init";

/** "Sonder-Edit/SonderEdit.init" in the user's application-data folder, or a default File when
    there is no such folder (nothing is read or written then). */
juce::File getSettingsFile();

/** Allocates the settings buffer, loads the settings, then posts the names and colours of all 32
    strips so every view shows them even where loading changed nothing. True when there was no
    usable file and the default state was set. */
bool startModel();

/** Applies the settings file to the mixer tree, with the offline emulation paused: the file holds
    both strips of each stereo pair already. A missing or empty file (or a folder in its place)
    gives the default state and a new file; false then. A file that is there but cannot be read
    (a read error, not a regular file, over 1 MB), or of which no line with values applies, is
    first renamed with the suffix ".unreadable" and the user is told; if it cannot be renamed,
    nothing saves the settings in this run. A file of which some lines apply is kept as read.
    Temporary files that a killed save left behind are removed first. */
bool loadSettings();

/** Writes the settings text and replaces the file with it atomically. False when the text did not
    fit the buffer, when there is no application-data folder, when the file system refused any
    write (a full disk), or while an unreadable file could not be set aside; the previous file
    then stays as it was. */
bool saveSettings();

/** Sets the default state of the mixer tree, a normal local change for each value; meant for use
    while no mixer is connected. Some values depend on currentModelClass. */
void setDefaultState();

/** setDefaultState, then saveSettings. */
void resetSettings();

/** Applies the lines of a text file from the mixer root, one current node for the whole file,
    with the offline emulation paused as for the settings. True when the file was read and every
    line applied. */
bool applyTextFile (const juce::File& file);

/** Allocates the buffer that every save writes into; it is kept for the run. The capacity is
    for tests, which check what happens when a text does not fit. */
void allocSettingsBuffer (int32_t capacity = settingsBufferSize);
