#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/support/SkippedStatus.h"

#include <csignal>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Some objects under test build a top-level window in their constructor (the link
    // controller's progress window). JUCE prepares X for threads and installs its X error
    // handlers only in a standalone app, and without them the first window ends the run under
    // Xvfb; a factory makes the runner count as one. It is never called.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // JUCE is initialised once for the whole run; components can then be built and drawn
    // off-screen without a display.
    juce::ScopedJuceInitialiser_GUI juce;

    // A standalone app turns Ctrl-C into a quit request; a test run should just stop.
    std::signal (SIGINT, SIG_DFL);

    // A write to a closed socket or pipe (the X server's, say) then fails with an error that
    // the code reports, instead of killing the run without a word.
    std::signal (SIGPIPE, SIG_IGN);
    return skippedStatus (RUN_ALL_TESTS(), argc, argv);
}
