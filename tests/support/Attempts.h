#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

/** Tries of a test that needs a quiet moment: a program at rest, no event on the display but the
    test's own, a pointer that only the test moves. Something outside the test (a loaded machine
    that delays a start past the moment, another client's event) can take that moment away, and a
    try it was taken from tells nothing either way: it is no result, not a failure. Such a try is
    set aside with its reason and made again, a few times; a try that shows the fault the test
    checks fails the test at once, whether or not later ones would pass. */
namespace attempts
{
    /** One try. Its body sets it aside, saying why, when something outside disturbed it; the
        test's own expectations it checks as usual. */
    class Attempt
    {
    public:
        explicit Attempt (int numberOfThisTry) : number (numberOfThisTry) {}

        /** No result: what disturbed the try, in words for the test's output. */
        void setAside (std::string why) { reason = std::move (why); }

        bool isSetAside() const noexcept { return ! reason.empty(); }
        const std::string& why() const noexcept { return reason; }

        const int number;   // from 1

    private:
        std::string reason;
    };

    /** Runs tryOnce until a try is not set aside, at most `most` times; each try set aside is
        said on the error output with its reason. Tries end too once the test has failed (a fault
        one of them showed, a fatal assertion in one): a later try could not make it pass. A
        failure, naming every reason, when all of them were set aside: the test showed nothing. */
    inline ::testing::AssertionResult untilUndisturbed (int most, const std::function<void (Attempt&)>& tryOnce)
    {
        std::vector<std::string> reasons;

        for (int number = 1; number <= most; ++number)
        {
            Attempt attempt (number);
            tryOnce (attempt);

            if (! attempt.isSetAside() || ::testing::Test::HasFailure())
                return ::testing::AssertionSuccess();

            std::cerr << "[ set aside ] try " << number << " of " << most << ": " << attempt.why() << std::endl;
            reasons.push_back (attempt.why());
        }

        auto failure = ::testing::AssertionFailure() << "no try of " << most << " was left undisturbed:";

        for (const auto& reason : reasons)
            failure << "\n  " << reason;

        return failure;
    }
}
