#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

/** One question or message box: its title, text, buttons and icon. */
struct DialogRequest
{
    enum class Icon { none, info, warning, question };

    juce::String title;
    juce::String text;
    juce::StringArray buttons;    // left to right; empty means a single "OK"
    Icon icon = Icon::none;
    bool modal = false;           // a message that holds the program until its button is pressed
};

/** One file chooser: open or save, its title, where it starts and the files it shows. */
struct FileRequest
{
    enum class Mode { open, save };

    Mode mode = Mode::open;
    juce::String title;
    juce::File start;          // a folder, or a default file inside one
    juce::String pattern;      // such as "*.scn"
};

/** Every question and message of the program goes through here, so that the program shows real
    boxes and tests script the answers and read the texts.

    ask() may be called from any thread; the box itself runs on the message thread. A caller on
    another thread passes shouldAbort, which is polled while the box is open: when it returns true
    the box is dismissed and ask() returns -1, so a waiting thread can always be stopped.
*/
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /** Asks and waits; returns the index of the chosen button, or -1 when the box was closed
        without a choice or aborted. */
    virtual int ask (const DialogRequest& request, std::function<bool()> shouldAbort = {}) = 0;

    /** Shows a message with one button, the first one named (the framework's "OK" when none
        is). A modal message shown from the message thread returns once it is closed; any other
        returns at once. */
    virtual void tell (const DialogRequest& request) = 0;

    /** Lets the user pick a file and waits; message thread only. A save chooser warns before
        overwriting the file picked. Returns nothing when cancelled; the default never picks. */
    virtual std::optional<juce::File> chooseFile (const FileRequest& request);

    /** Closes every open message box with this title as if it was closed without a choice, and
        leaves every other box open; message thread only. The default has no box to close. */
    virtual void dismiss (const juce::String& title);
};

/** The dialogs in use; until the program installs its own, every question is answered with -1
    and messages are dropped. */
Dialogs& dialogs();

/** Installs the dialogs to use (not owned; null restores the silent default). */
void setDialogs (Dialogs* newDialogs);
