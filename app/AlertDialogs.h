#pragma once

#include "model/services/Dialogs.h"

/** The program's dialogs: framework alert windows on the message thread. A caller on another
    thread waits for the answer and can abort the box. */
class AlertDialogs : public Dialogs
{
public:
    int ask (const DialogRequest& request, std::function<bool()> shouldAbort) override;
    void tell (const DialogRequest& request) override;

    /** The framework's chooser, run modally; the platform's own when zenity or kdialog is there. */
    std::optional<juce::File> chooseFile (const FileRequest& request) override;

    /** Closes the open alert windows of that title (an asked question answers -1). */
    void dismiss (const juce::String& title) override;
};
