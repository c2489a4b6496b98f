#pragma once

#include "FirmwareUpload.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The modal progress window "Firmware Update" with its "Cancel" button, and the worker thread
    behind it that uploads one file to one mixer. When the upload ends, either way, the
    connection status goes back to "searching devices", so the rebooting mixer is found anew. */
class FirmwareUpdateWindow : public juce::ThreadWithProgressWindow,
                             private firmware::Progress
{
public:
    FirmwareUpdateWindow (const juce::File& updateFile, const juce::String& mixerAddress);
    ~FirmwareUpdateWindow() override;

    void run() override;

private:
    void setProgress (double fraction) override;
    void setStatus (const juce::String& text) override;
    bool shouldExit() override;
    void uploadEnded() override;

    const juce::File file;
    const juce::String address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdateWindow)
};

namespace firmware
{
    /** What the page makes of the file picked for the mixer's hardware. */
    enum class FileCheck
    {
        ok,
        invalid,        // no path, nothing there, or not a regular file of 1 to maxFileSize bytes
        folder,         // a folder: nothing happens
        needsV1File,    // a V2 file for V1 hardware
        needsV2File     // a V1 file for V2 hardware
    };

    FileCheck checkFile (const juce::File& updateFile, bool v2Hardware);
}
