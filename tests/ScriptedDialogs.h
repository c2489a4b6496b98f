#pragma once

#include "model/Dialogs.h"

#include <deque>
#include <mutex>
#include <vector>

/** Answers every question from a script and keeps what was asked and told. Installed as the
    program's dialogs for its lifetime. Any thread may ask. */
class ScriptedDialogs : public Dialogs
{
public:
    explicit ScriptedDialogs (std::deque<int> scriptedAnswers = {})
        : answers (std::move (scriptedAnswers))
    {
        setDialogs (this);
    }

    ~ScriptedDialogs() override
    {
        setDialogs (nullptr);
    }

    /** The next scripted answer; -1 (the box closed without a choice) once the script ran out. */
    int ask (const DialogRequest& request, std::function<bool()>) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        asked.push_back (request);

        if (answers.empty())
            return -1;

        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void tell (const DialogRequest& request) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        told.push_back (request);
    }

    void script (std::deque<int> scriptedAnswers)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        answers = std::move (scriptedAnswers);
        asked.clear();
        told.clear();
    }

    std::vector<DialogRequest> asked;
    std::vector<DialogRequest> told;

private:
    std::mutex mutex;
    std::deque<int> answers;
};
