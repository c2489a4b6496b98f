#include "FontScan.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <future>
#include <memory>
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

    // The variable the framework reads its font folders from.
    constexpr const char* fontPathVariable = "JUCE_FONT_PATH";

    // The program's face, and the face with its metrics that stands in for it where it is missing.
    const juce::StringArray programFamilies { "Arial", "Liberation Sans" };

    /** Has the framework read only the folders of the program's faces, unless a path is set. */
    void narrowFontFolders()
    {
        const auto* set = std::getenv (fontPathVariable);

        if (set != nullptr && *set != 0)
            return;

        const auto path = fontScan::fontPathFor (fontScan::foldersOfFamilies (programFamilies));

        if (path.isNotEmpty())
            ::setenv (fontPathVariable, path.toRawUTF8(), 1);
    }

    template <typename Object, void (*destroy) (Object*)>
    struct FcDeleter
    {
        void operator() (Object* object) const { if (object != nullptr) destroy (object); }
    };

    using FcConfigOwner = std::unique_ptr<FcConfig, FcDeleter<FcConfig, FcConfigDestroy>>;
    using FcPatternOwner = std::unique_ptr<FcPattern, FcDeleter<FcPattern, FcPatternDestroy>>;
    using FcObjectSetOwner = std::unique_ptr<FcObjectSet, FcDeleter<FcObjectSet, FcObjectSetDestroy>>;
    using FcFontSetOwner = std::unique_ptr<FcFontSet, FcDeleter<FcFontSet, FcFontSetDestroy>>;
}

juce::StringArray fontScan::foldersOfFamilies (const juce::StringArray& families)
{
    juce::StringArray folders;

    // A configuration of its own, read from fontconfig's cache and dropped after: the framework
    // does not use fontconfig, so nothing is left loaded.
    const FcConfigOwner config (FcInitLoadConfigAndFonts());
    const FcObjectSetOwner fileOnly (FcObjectSetBuild (FC_FILE, nullptr));

    if (config == nullptr || fileOnly == nullptr)
        return folders;

    for (const auto& family : families)
    {
        const FcPatternOwner pattern (FcPatternCreate());

        if (pattern == nullptr
            || ! FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8())))
            continue;

        const FcFontSetOwner found (FcFontList (config.get(), pattern.get(), fileOnly.get()));

        if (found == nullptr)
            continue;

        for (int i = 0; i < found->nfont; ++i)
        {
            FcChar8* path = nullptr;

            if (FcPatternGetString (found->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
            {
                const juce::File file (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (path)));

                if (file.existsAsFile())
                    folders.addIfNotAlreadyThere (file.getParentDirectory().getFullPathName());
            }
        }
    }

    return folders;
}

juce::String fontScan::fontPathFor (const juce::StringArray& folders)
{
    // The framework splits its font path at both ';' and ','.
    for (const auto& folder : folders)
        if (folder.isEmpty() || folder.containsAnyOf (";,"))
            return {};

    return folders.joinIntoString (";");
}

void fontScan::startInBackground()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (state.families.has_value() || state.running.valid())
        return;

    narrowFontFolders();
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
