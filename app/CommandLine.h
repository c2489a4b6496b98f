#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <iosfwd>

/*  The program's command line: the check that runs before any display, window, thread or file
    exists, the usage text, and applying the options once the main window and its content stand
    and the settings are loaded, so that the options override the saved state.
*/

/** What the check decided. */
enum class CommandLineCheck
{
    start,      // every argument is acceptable: the program may start
    help,       // the usage text was printed: the program ends without a fault
    invalid     // a message and nothing else was printed: the program ends with a fault
};

/** Checks the arguments (without the program's name) and prints what the user must read to out.
    An empty list starts. Arguments after an invalid one or a help request are never looked at. */
CommandLineCheck checkCommandLine (const juce::StringArray& arguments, std::ostream& out);

/** Writes the usage text. */
void printUsage (std::ostream& out);

/*  Applying the options, after the settings are loaded so that the options override the saved
    state, in argument order (a later option overrides an earlier one's effect on the same
    parameter). The main window runs the three steps below: the scale options and those that
    place it while it places itself, before it is first shown, and the rest once it is on the
    screen. Each needs the mixer and local trees; message thread only.
*/

/** The scale options, in argument order: the scale preference takes their factor, and nothing
    else happens; true when there was one. The main window applies the scale before it places
    itself, so that it is placed at the size it shows. */
bool applyScaleOptions (const juce::StringArray& arguments);

/** The options that place or size the window (the default size, centred at the standard size of
    the scale in effect, and full screen), in argument order and nothing else: the main window
    takes them before it is first shown, so it is shown once, at the place and size they give.
    Tells nothing. */
void applyWindowPlaceOptions (const juce::StringArray& arguments, juce::DocumentWindow& window);

/** Whether the arguments hold an option that places or sizes the window. */
bool hasWindowPlaceOption (const juce::StringArray& arguments);

/** Every other option (minimising among them, which needs a window on screen), the warnings
    for unknown arguments and scene files that cannot be read (through the program's dialogs),
    and the closing notification of the bus-name preference, so that every view shows the names
    in the preferred form. The link and the queue may be missing: the address is then only
    stored, a scene file not loaded. */
void applyOtherOptions (const juce::StringArray& arguments, juce::DocumentWindow& window);
