#include "AlertDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
    juce::MessageBoxIconType iconOf (DialogRequest::Icon icon)
    {
        switch (icon)
        {
            case DialogRequest::Icon::info:     return juce::MessageBoxIconType::InfoIcon;
            case DialogRequest::Icon::warning:  return juce::MessageBoxIconType::WarningIcon;
            case DialogRequest::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
            case DialogRequest::Icon::none:     break;
        }

        return juce::MessageBoxIconType::NoIcon;
    }

    std::unique_ptr<juce::AlertWindow> makeWindow (const DialogRequest& request)
    {
        auto window = std::make_unique<juce::AlertWindow> (TRANS (request.title), TRANS (request.text),
                                                           iconOf (request.icon));
        auto buttons = request.buttons;

        if (buttons.isEmpty())
            buttons.add ("OK");

        // Button results count from 1, so 0 stays "closed without a choice".
        for (int i = 0; i < buttons.size(); ++i)
            window->addButton (TRANS (buttons[i]), i + 1);

        return window;
    }

    /** One open question, shared by the waiting thread and the message thread. */
    struct PendingAnswer
    {
        juce::WaitableEvent answered;
        std::atomic<int> result { 0 };
        juce::Component::SafePointer<juce::AlertWindow> window;
    };
}

int AlertDialogs::ask (const DialogRequest& request, std::function<bool()> shouldAbort)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        return makeWindow (request)->runModalLoop() - 1;

    // From another thread: the box runs asynchronously on the message thread while this thread
    // waits, so an abort (a stopping thread) can dismiss it.
    auto pending = std::make_shared<PendingAnswer>();

    juce::MessageManager::callAsync ([pending, request]
    {
        auto* window = makeWindow (request).release();
        pending->window = window;
        window->enterModalState (true, juce::ModalCallbackFunction::create ([pending] (int result)
        {
            pending->result = result;
            pending->answered.signal();
        }), true);
    });

    while (! pending->answered.wait (50))
    {
        if (shouldAbort != nullptr && shouldAbort())
        {
            juce::MessageManager::callAsync ([pending]
            {
                if (auto* window = pending->window.getComponent())
                    window->exitModalState (0);
            });

            return -1;
        }
    }

    return pending->result - 1;
}

void AlertDialogs::tell (const DialogRequest& request)
{
    // The framework's message box keeps its keys (Return and Escape press the button); an empty
    // text gives its own "OK".
    const auto button = request.buttons.isEmpty() ? juce::String() : TRANS (request.buttons[0]);

    // Another thread must not wait on the message thread's box: it gets the box without waiting.
    if (request.modal && juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::AlertWindow::showMessageBox (iconOf (request.icon), TRANS (request.title), TRANS (request.text), button);
        return;
    }

    juce::MessageManager::callAsync ([request, button]
    {
        juce::AlertWindow::showMessageBoxAsync (iconOf (request.icon), TRANS (request.title), TRANS (request.text), button);
    });
}

std::optional<juce::File> AlertDialogs::chooseFile (const FileRequest& request)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());

    juce::FileChooser chooser (TRANS (request.title), request.start, request.pattern,
                               juce::FileChooser::isPlatformDialogAvailable());

    const bool chosen = request.mode == FileRequest::Mode::save ? chooser.browseForFileToSave (true)
                                                                : chooser.browseForFileToOpen();

    if (! chosen || chooser.getResult() == juce::File())
        return std::nullopt;

    return chooser.getResult();
}

void AlertDialogs::dismiss (const juce::String& title)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());

    auto& modal = *juce::ModalComponentManager::getInstance();
    juce::Array<juce::Component::SafePointer<juce::AlertWindow>> matching;

    // Collected first: closing a box changes the modal list being walked.
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* window = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
            if (window->getName() == TRANS (title))
                matching.add (window);

    for (auto& window : matching)
        if (auto* w = window.getComponent())
            w->exitModalState (0);
}
