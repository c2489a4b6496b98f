/*
 * Holds one installed PresetFunctions pointer and falls back to a static do-nothing implementation
 * whenever it is null, so presetFunctions always returns a usable reference.
 */
#include "PresetFunctions.h"

namespace
{
    class SilentPresetFunctions : public PresetFunctions
    {
    public:
        void openPresetSelect (juce::Component&, int, int) override {}
        void copyChannel() override {}
        void openPasteSelect (juce::Component&, int) override {}
    };

    SilentPresetFunctions silentPresetFunctions;
    PresetFunctions* installed = nullptr;
}

PresetFunctions& presetFunctions()
{
    return installed != nullptr ? *installed : silentPresetFunctions;
}

void setPresetFunctions (PresetFunctions* newFunctions)
{
    installed = newFunctions;
}
