/*
 * Stands in for the program's window functions in tests. Each override packs its arguments into a
 * Call, appends it to calls, then hands it to onCall. The constructor installs the object through
 * setWindowFunctions and the destructor installs null, so the program has no window functions once
 * it is gone. isWindowOpen only reads openWindows, which the test fills itself. PrintTo lets a
 * failed gtest expectation show a Call in full.
 */
#pragma once

#include "controls/WindowFunctions.h"
#include "model/mixer/LocalPrefs.h"

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

/** Window functions that record every call, installed as the program's for their lifetime, so a
    test reads which windows a panel or view asked for. onCall runs on each call, for a test that
    plays the shell's part. The windows in openWindows count as open; asking is not a call. */
class RecordingWindowFunctions : public WindowFunctions
{
public:
    // One shape for every function: each fits its arguments into owner, number, width and flag,
    // and leaves the rest at their defaults.
    struct Call
    {
        std::string function;
        juce::Component* owner = nullptr;
        int number = -1;        // the slot or layer; -1 when the function takes none
        float width = 0.0f;
        bool flag = false;      // show or forgetStates

        // Widths are compared exactly, so an expected Call must use the same float the code
        // passed.
        bool operator== (const Call& other) const
        {
            return function == other.function && owner == other.owner && number == other.number
                && width == other.width && flag == other.flag;
        }
    };

    RecordingWindowFunctions()           { setWindowFunctions (this); }
    ~RecordingWindowFunctions() override { setWindowFunctions (nullptr); }

    // Copying is barred because a copy's destructor would also install null, leaving the program
    // with no window functions while the original still lives.
    RecordingWindowFunctions (const RecordingWindowFunctions&) = delete;
    RecordingWindowFunctions& operator= (const RecordingWindowFunctions&) = delete;

    void showSetupWindow (bool show) override                          { record ({ "showSetupWindow", nullptr, -1, 0.0f, show }); }
    void showRoutingWindow (bool show) override                        { record ({ "showRoutingWindow", nullptr, -1, 0.0f, show }); }
    void showSceneWindow (bool show) override                          { record ({ "showSceneWindow", nullptr, -1, 0.0f, show }); }
    void showRecorderWindow (bool show) override                       { record ({ "showRecorderWindow", nullptr, -1, 0.0f, show }); }
    // Functions without arguments record only their name: owner null, number -1, width 0, flag
    // false.
    void openRtaWindow() override                                      { record ({ "openRtaWindow" }); }
    void openMeterWindow() override                                    { record ({ "openMeterWindow" }); }
    void openBusesWindow (juce::Component* owner) override             { record ({ "openBusesWindow", owner }); }
    void openDcasWindow (juce::Component* owner) override              { record ({ "openDcasWindow", owner }); }
    void openDcaSpillWindow (juce::Component* owner) override          { record ({ "openDcaSpillWindow", owner }); }
    void openUserWindow (juce::Component* owner, int32_t layer) override { record ({ "openUserWindow", owner, layer }); }
    // The key is stored as its integer value in number, so an expected Call must cast the same
    // way.
    void closeToolWindow (WindowKey key) override                      { record ({ "closeToolWindow", nullptr, (int) key }); }
    void closeToolWindows (bool forgetStates) override                 { record ({ "closeToolWindows", nullptr, -1, 0.0f, forgetStates }); }
    void rebuildRoutingPages() override                                { record ({ "rebuildRoutingPages" }); }
    void refitToolWindows() override                                   { record ({ "refitToolWindows" }); }
    void resizeUserWindow (float width, int32_t layer) override        { record ({ "resizeUserWindow", nullptr, layer, width }); }
    void resizeDcaSpillWindow (float width) override                   { record ({ "resizeDcaSpillWindow", nullptr, -1, width }); }
    void toggleRtaCompact() override                                   { record ({ "toggleRtaCompact" }); }
    void showEffectWindow (int slot, bool show) override               { record ({ "showEffectWindow", nullptr, slot, 0.0f, show }); }
    // The scale goes into width and the content into owner.
    void applyGuiScale (juce::Component* content, float scale) override { record ({ "applyGuiScale", content, -1, scale }); }
    // Height goes into number and width into the float field, so resizeMainWindow (c, 800, 600)
    // records number 600 and width 800.0f.
    void resizeMainWindow (juce::Component* content, int width, int height) override { record ({ "resizeMainWindow", content, height, (float) width }); }
    // The first component argument is not recorded; only owner is.
    void showGuiScaleSelect (juce::Component&, juce::Component* owner) override { record ({ "showGuiScaleSelect", owner }); }
    bool isWindowOpen (WindowKey key) const override                   { return openWindows.count (key) != 0; }

    std::vector<Call> calls;
    std::set<WindowKey> openWindows;
    std::function<void (const Call&)> onCall;

private:
    void record (const Call& call)
    {
        calls.push_back (call);

        // onCall runs after the push, so when it runs, calls already ends with this call. A
        // handler that calls back into these functions appends further entries during the same
        // record.
        if (onCall != nullptr)
            onCall (call);
    }
};

/** Shows a call in a failed expectation as the function with its arguments. */
inline void PrintTo (const RecordingWindowFunctions::Call& c, std::ostream* os)
{
    *os << c.function << " (owner " << c.owner << ", number " << c.number << ", width " << c.width
        << ", flag " << c.flag << ")";
}
