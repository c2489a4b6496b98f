/*
 * Keeps the installed window functions in a file-scope pointer and falls back to a built-in object
 * whose overrides all do nothing and report every window closed. The pointer is not owned, so an
 * installed object must outlive its installation or be replaced by null first.
 */
#include "WindowFunctions.h"

namespace
{
    // Overrides just the pure virtuals; the other functions keep their own empty defaults.
    class SilentWindowFunctions : public WindowFunctions
    {
    public:
        void showSetupWindow (bool) override {}
        void showRoutingWindow (bool) override {}
        void showSceneWindow (bool) override {}
        void showRecorderWindow (bool) override {}
        void openRtaWindow() override {}
        void openMeterWindow() override {}
        void openBusesWindow (juce::Component*) override {}
        void openDcasWindow (juce::Component*) override {}
        void openDcaSpillWindow (juce::Component*) override {}
        void openUserWindow (juce::Component*, int32_t) override {}
        void closeToolWindows (bool) override {}
        void rebuildRoutingPages() override {}
        void refitToolWindows() override {}
        void resizeUserWindow (float, int32_t) override {}
        void resizeDcaSpillWindow (float) override {}
        void toggleRtaCompact() override {}
        void showEffectWindow (int, bool) override {}
        bool isWindowOpen (WindowKey) const override { return false; }
    };

    SilentWindowFunctions silentWindowFunctions;
    WindowFunctions* windowFunctionsInstalled = nullptr;
}

WindowFunctions& windowFunctions()
{
    return windowFunctionsInstalled != nullptr ? *windowFunctionsInstalled : silentWindowFunctions;
}

void setWindowFunctions (WindowFunctions* newFunctions)
{
    windowFunctionsInstalled = newFunctions;
}
