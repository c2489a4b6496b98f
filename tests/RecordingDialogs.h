#pragma once

#include "model/Dialogs.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

/** Dialogs that record every box and answer questions from a script (-1 once it runs out).
    Installed for its lifetime. With holdQuestions set, a question stays open until its caller
    aborts it, like a box nobody answers; one that cannot be aborted returns -1 at once, so a
    faulty caller fails its test instead of hanging it. */
class RecordingDialogs : public Dialogs
{
public:
    struct Shown
    {
        DialogRequest request;
        bool asked = false;       // a question (ask), not a message (tell)
        bool abortable = false;   // the asker can close it
    };

    RecordingDialogs()  { setDialogs (this); }
    ~RecordingDialogs() override { setDialogs (nullptr); }

    void script (std::initializer_list<int> answers)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        scripted.insert (scripted.end(), answers);
    }

    int ask (const DialogRequest& request, std::function<bool()> shouldAbort) override
    {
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

        if (holdQuestions)
            while (shouldAbort != nullptr && ! shouldAbort())
                juce::Thread::sleep (1);

        return answer;
    }

    void tell (const DialogRequest& request) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        shown.push_back ({ request, false, false });
    }

    std::vector<Shown> getShown() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return shown;
    }

    std::atomic<bool> holdQuestions { false };
    juce::WaitableEvent questionOpened;

private:
    mutable std::mutex mutex;
    std::deque<int> scripted;
    std::vector<Shown> shown;
};
