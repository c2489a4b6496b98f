#include "FontScan.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace
{
    /** What the reading gives: the families, and the faces the program draws in with their
        printable ASCII glyphs loaded. */
    struct ScanResult
    {
        juce::StringArray families;
        std::vector<juce::Typeface::Ptr> loadedFaces;
    };

    struct FontScanState
    {
        std::mutex lock;
        std::future<ScanResult> running;
        std::optional<ScanResult> result;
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

    /** The families, then the program's face in its two weights with the glyphs of every
        printable ASCII character loaded: the framework loads a glyph (and its kerning against
        every other character) the first time a text uses it, a few milliseconds of the first
        paint, done here while the window is being set up. */
    ScanResult readFonts (bool loadFaces)
    {
        ScanResult result { juce::Font::findAllTypefaceNames(), {} };

        if (loadFaces)
        {
            juce::String printable;

            for (juce::juce_wchar c = 32; c < 127; ++c)
                printable << juce::String::charToString (c);

            const auto face = fontScan::faceStandingInFor ("Arial", result.families);

            for (int style : { juce::Font::plain, juce::Font::bold })
            {
                if (auto typeface = juce::Typeface::createSystemTypefaceFor (juce::Font (face, 12.0f, style)))
                {
                    typeface->getStringWidth (printable);
                    result.loadedFaces.push_back (typeface);
                }
            }
        }

        return result;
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

    if (state.result.has_value() || state.running.valid())
        return;

    narrowFontFolders();
    state.running = std::async (std::launch::async, [] { return readFonts (true); });
}

namespace
{
    const ScanResult& scanResult()
    {
        auto& state = fontScanState();
        const std::lock_guard<std::mutex> guard (state.lock);

        if (! state.result.has_value())
            state.result = state.running.valid() ? state.running.get() : readFonts (false);

        return *state.result;
    }
}

const juce::StringArray& fontScan::installedFamilies()
{
    return scanResult().families;
}

juce::String fontScan::faceStandingInFor (const juce::String& faceName, const juce::StringArray& families)
{
    if (faceName == "Arial" && ! families.contains ("Arial") && families.contains ("Liberation Sans"))
        return "Liberation Sans";

    return faceName;
}

juce::Typeface::Ptr fontScan::loadedFace (const juce::Font& font)
{
    for (const auto& face : scanResult().loadedFaces)
        if (face->getName() == font.getTypefaceName() && face->getStyle() == font.getTypefaceStyle())
            return face;

    return {};
}

void fontScan::finishBackground()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (! state.result.has_value() && state.running.valid())
        state.result = state.running.get();

    // The faces hold the framework's font library, which its shut-down deletes.
    if (state.result.has_value())
        state.result->loadedFaces.clear();
}
