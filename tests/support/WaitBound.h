#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

/** A bound on a call of the test's own that something outside it could hold: a lock or a lease
    another process keeps, a save held at one of its steps, a pipe nobody writes to. A call that
    waits on such a thing would wait for good (or until ctest's limit ends the whole process,
    naming nothing). Once the bound has passed while the call still runs, release undoes what
    holds it, from a thread of its own, and the bound records that it had to: the test goes on and
    fails, saying what waited on what. The bound waits on the call's end with a deadline, never
    longer. */
class WaitBound
{
public:
    /** Starts the bound for a call about to run: waiter names it ("the save"), what names what
        could hold it, and release undoes that (runs at most once, on another thread, while the
        call waits). */
    WaitBound (const std::string& waiter, const std::string& what, std::function<void()> release,
               std::chrono::milliseconds bound = std::chrono::seconds (10))
        : message (waiter + " waited on " + what),
          undo (std::move (release)),
          limit (bound),
          deadline (std::chrono::steady_clock::now() + bound),
          watcher ([this] { watch(); })
    {
    }

    ~WaitBound() { (void) ended(); }

    /** The call has returned: the bound stops. Fails, saying what waited on what, when it had
        to undo what held the call. */
    ::testing::AssertionResult ended()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        woken.notify_all();

        if (watcher.joinable())
            watcher.join();

        if (! released)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << message << " (let go by the test once its bound of "
                                             << std::chrono::duration_cast<std::chrono::seconds> (limit).count() << " s had passed)";
    }

    WaitBound (const WaitBound&) = delete;
    WaitBound& operator= (const WaitBound&) = delete;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (woken.wait_until (lock, deadline, [this] { return done; }))
            return;

        released = true;
        lock.unlock();

        if (undo)
            undo();
    }

    const std::string message;
    const std::function<void()> undo;
    const std::chrono::milliseconds limit;
    const std::chrono::steady_clock::time_point deadline;
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    bool released = false;      // read once the watcher has ended
    std::thread watcher;        // last: it starts once everything it uses is made
};
