#pragma once

#include "model/services/Dialogs.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

/** Dialogs that answer questions from a script (-1, the box closed without a choice, once it
    runs out) and record every box shown. Installed as the program's dialogs for their lifetime;
    any thread may ask. With holdQuestions set, a question stays open until its caller aborts it,
    like a box nobody answers; one that cannot be aborted returns -1 at once, so a faulty caller
    fails its test instead of hanging it. A held question waits on an event: the asking thread's
    stop signal wakes it, as the stop would close a real box. */
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        DialogRequest request;
        bool asked = false;       // a question (ask), not a message (tell)
        bool abortable = false;   // the asker can close it
    };

    ScriptedDialogs()  { setDialogs (this); }
    ~ScriptedDialogs() override { setDialogs (nullptr); }

    /** Replaces the answers still waiting and forgets what was shown. */
    void script (std::deque<int> answers)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        scripted = std::move (answers);
        shown.clear();
        dismissed.clear();
    }

    int ask (const DialogRequest& request, std::function<bool()> shouldAbort) override
    {
        if (onAsk != nullptr)
            onAsk (request);

        int answer = -1;

        {
            const std::lock_guard<std::mutex> lock (mutex);
            shown.push_back ({ request, true, shouldAbort != nullptr });

            if (! holdQuestions && ! scripted.empty())
            {
                answer = scripted.front();
                scripted.pop_front();
            }
        }

        questionOpened.signal();

        if (holdQuestions && shouldAbort != nullptr)
            waitUntilAborted (shouldAbort);

        return answer;
    }

    void tell (const DialogRequest& request) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        shown.push_back ({ request, false, false });
    }

    /** Replaces the files still waiting to be picked (an empty entry cancels a chooser) and
        forgets the choosers opened. Once the script runs out every chooser is cancelled. */
    void scriptFiles (std::deque<std::optional<juce::File>> files)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        scriptedFiles = std::move (files);
        fileRequests.clear();
    }

    std::optional<juce::File> chooseFile (const FileRequest& request) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        fileRequests.push_back (request);

        if (scriptedFiles.empty())
            return std::nullopt;

        auto file = scriptedFiles.front();
        scriptedFiles.pop_front();
        return file;
    }

    void dismiss (const juce::String& title) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        dismissed.add (title);
    }

    /** The titles of the boxes closed by dismiss, in order. */
    juce::StringArray getDismissed() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return dismissed;
    }

    std::vector<FileRequest> getFileRequests() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return fileRequests;
    }

    std::vector<Shown> getShown() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return shown;
    }

    /** The questions among the boxes shown, in order. */
    std::vector<DialogRequest> getAsked() const
    {
        std::vector<DialogRequest> asked;

        for (const auto& s : getShown())
            if (s.asked)
                asked.push_back (s.request);

        return asked;
    }

    /** Runs on the asking thread as a question opens, to look at the state it is asked in.
        Set it before anything may ask. */
    std::function<void (const DialogRequest&)> onAsk;

    std::atomic<bool> holdQuestions { false };
    juce::WaitableEvent questionOpened;

private:
    /** Wakes a held question when the thread that asked it is told to stop. */
    class StopSignal : public juce::Thread::Listener
    {
    public:
        void exitSignalSent() override { signalled.signal(); }

        juce::WaitableEvent signalled;
    };

    /** Returns once shouldAbort says so. The asker's stop signal wakes the wait at once; the
        timeout only covers an asker whose abort condition is something else. */
    static void waitUntilAborted (const std::function<bool()>& shouldAbort)
    {
        StopSignal stop;
        auto* asker = juce::Thread::getCurrentThread();

        if (asker != nullptr)
            asker->addListener (&stop);

        while (! shouldAbort())
            stop.signalled.wait (50);

        if (asker != nullptr)
            asker->removeListener (&stop);
    }

    mutable std::mutex mutex;
    std::deque<int> scripted;
    std::vector<Shown> shown;
    std::deque<std::optional<juce::File>> scriptedFiles;
    std::vector<FileRequest> fileRequests;
    juce::StringArray dismissed;
};
