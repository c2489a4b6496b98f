/*
 * Runs one firmware upload on the progress window's worker thread and passes itself as the
 * upload's Progress, so the window's bar, status text and Cancel button serve the upload;
 * checkFile sorts a picked file before any upload starts.
 */
#include "FirmwareUpdateWindow.h"

#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/fileaccess/FileAccess.h"

namespace
{
    // Used both as the wait for the thread after Cancel and in the destructor; some of the
    // upload's pauses, such as the reboot wait, do not check for cancel.
    constexpr int stopTimeoutMs = 10000;
}

FirmwareUpdateWindow::FirmwareUpdateWindow (const juce::File& updateFile, const juce::String& mixerAddress)
    : juce::ThreadWithProgressWindow ("Firmware Update", true, true, stopTimeoutMs, "Cancel"),
      file (updateFile), address (mixerAddress)
{
}

FirmwareUpdateWindow::~FirmwareUpdateWindow()
{
    stopThread (stopTimeoutMs);
}

void FirmwareUpdateWindow::run()
{
    firmware::UdpChannel channel (address);

    // Without a socket of its own the update cannot start; the window just closes.
    if (! channel.isOpen())
        return;

    firmware::upload (file, channel, *this);
}

void FirmwareUpdateWindow::setProgress (double fraction)
{
    // The call is qualified because an unqualified one would reach this override again and
    // recurse.
    juce::ThreadWithProgressWindow::setProgress (fraction);
}

void FirmwareUpdateWindow::setStatus (const juce::String& text)
{
    setStatusMessage (text);
}

bool FirmwareUpdateWindow::shouldExit()
{
    return threadShouldExit();
}

void FirmwareUpdateWindow::uploadEnded()
{
    if (localTree != nullptr)
        localTree->setup->network->status->setIndex (0);
}

namespace firmware
{
    FileCheck checkFile (const juce::File& updateFile, bool v2Hardware)
    {
        if (updateFile.getFullPathName().isEmpty())
            return FileCheck::invalid;

        // Opened, not read: a pipe or a device at the path is refused without waiting on it.
        const auto opened = fileAccess::openRegularFile (updateFile, maxFileSize);

        if (opened.outcome == fileAccess::ReadOutcome::folder)
            return FileCheck::folder;

        if (opened.outcome != fileAccess::ReadOutcome::read || opened.size == 0)
            return FileCheck::invalid;

        const bool v2File = generationOf (updateFile) == 2;

        if (v2File == v2Hardware)
            return FileCheck::ok;

        // A mismatch names the file that is wanted: a V2 file for V1 hardware gives needsV1File.
        return v2File ? FileCheck::needsV1File : FileCheck::needsV2File;
    }
}
