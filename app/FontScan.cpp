#include "FontScan.h"

#include <future>
#include <mutex>
#include <optional>

namespace
{
    struct FontScanState
    {
        std::mutex lock;
        std::future<juce::StringArray> running;
        std::optional<juce::StringArray> families;
    };

    FontScanState& fontScanState()
    {
        static FontScanState state;
        return state;
    }
}

void fontScan::startInBackground()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (! state.families.has_value() && ! state.running.valid())
        state.running = std::async (std::launch::async, [] { return juce::Font::findAllTypefaceNames(); });
}

const juce::StringArray& fontScan::installedFamilies()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (! state.families.has_value())
        state.families = state.running.valid() ? state.running.get() : juce::Font::findAllTypefaceNames();

    return *state.families;
}

void fontScan::finishBackground()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (! state.families.has_value() && state.running.valid())
        state.families = state.running.get();
}
