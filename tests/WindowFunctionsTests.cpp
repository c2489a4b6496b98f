#include "tests/support/RecordingWindowFunctions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using WindowFunctionsCall = RecordingWindowFunctions::Call;

    struct WindowCase
    {
        std::function<void (juce::Component*)> callThroughInterface;
        WindowFunctionsCall expected;
    };
}

// Lower layers reach the shell's windows only through the installed functions: every call must
// arrive there with its arguments, and none may reach functions that are gone.
TEST (WindowFunctions, CallsReachTheInstalledFunctionsWithTheirArguments)
{
    juce::Component owner;

    const WindowCase cases[] =
    {
        { [] (juce::Component*) { windowFunctions().showSetupWindow (true); },      { "showSetupWindow", nullptr, -1, 0.0f, true } },
        { [] (juce::Component*) { windowFunctions().showRoutingWindow (false); },   { "showRoutingWindow", nullptr, -1, 0.0f, false } },
        { [] (juce::Component*) { windowFunctions().showSceneWindow (true); },      { "showSceneWindow", nullptr, -1, 0.0f, true } },
        { [] (juce::Component*) { windowFunctions().showRecorderWindow (true); },   { "showRecorderWindow", nullptr, -1, 0.0f, true } },
        { [] (juce::Component*) { windowFunctions().openRtaWindow(); },             { "openRtaWindow" } },
        { [] (juce::Component*) { windowFunctions().openMeterWindow(); },           { "openMeterWindow" } },
        { [] (juce::Component* o) { windowFunctions().openBusesWindow (o); },       { "openBusesWindow", &owner } },
        { [] (juce::Component* o) { windowFunctions().openDcasWindow (o); },        { "openDcasWindow", &owner } },
        { [] (juce::Component* o) { windowFunctions().openDcaSpillWindow (o); },    { "openDcaSpillWindow", &owner } },
        { [] (juce::Component* o) { windowFunctions().openUserWindow (o, 1); },     { "openUserWindow", &owner, 1 } },
        { [] (juce::Component*) { windowFunctions().closeToolWindows (true); },     { "closeToolWindows", nullptr, -1, 0.0f, true } },
        { [] (juce::Component*) { windowFunctions().rebuildRoutingPages(); },       { "rebuildRoutingPages" } },
        { [] (juce::Component*) { windowFunctions().refitToolWindows(); },          { "refitToolWindows" } },
        { [] (juce::Component*) { windowFunctions().resizeUserWindow (362.0f, 0); }, { "resizeUserWindow", nullptr, 0, 362.0f } },
        { [] (juce::Component*) { windowFunctions().resizeDcaSpillWindow (90.5f); }, { "resizeDcaSpillWindow", nullptr, -1, 90.5f } },
        { [] (juce::Component*) { windowFunctions().toggleRtaCompact(); },          { "toggleRtaCompact" } },
        { [] (juce::Component*) { windowFunctions().showEffectWindow (3, false); }, { "showEffectWindow", nullptr, 3, 0.0f, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected.function);

        {
            RecordingWindowFunctions shell;
            c.callThroughInterface (&owner);
            ASSERT_EQ (shell.calls.size(), 1u);
            EXPECT_EQ (shell.calls.front(), c.expected);
        }

        // The shell's functions are gone: the call falls to the silent default (a dangling
        // install would be a use after free here).
        c.callThroughInterface (&owner);
    }
}

// The views fed only while their window is open ask the installed functions; without a shell
// every window counts as closed, and asking is no call.
TEST (WindowFunctions, OpenWindowsAreAnsweredByTheInstalledFunctions)
{
    {
        RecordingWindowFunctions shell;
        shell.openWindows = { WindowKey::dcas, WindowKey::rout };

        EXPECT_TRUE (windowFunctions().isWindowOpen (WindowKey::dcas));
        EXPECT_TRUE (windowFunctions().isWindowOpen (WindowKey::rout));
        EXPECT_FALSE (windowFunctions().isWindowOpen (WindowKey::buses));
        EXPECT_TRUE (shell.calls.empty());
    }

    EXPECT_FALSE (windowFunctions().isWindowOpen (WindowKey::dcas));
}
