#include "FontScan.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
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

    // The variable the framework reads its font folders from, and a value naming no folder: the
    // framework reads no file at first, and the reading gives it the folders it should read.
    constexpr const char* fontPathVariable = "JUCE_FONT_PATH";
    constexpr const char* noFolder = "/dev/null";

    // The program's face, and the face with its metrics that stands in for it where it is missing.
    const juce::StringArray programFamilies { "Arial", "Liberation Sans" };

    // Where fontconfig gives no configuration at all: the folders it is usually set to read.
    const juce::StringArray usualFontFolders { "/usr/share/fonts", "/usr/local/share/fonts",
                                               "~/.local/share/fonts", "~/.fonts" };

    /** True when the framework is to be given its folders by the reading: no path was set. Then
        the path names no folder until the reading adds the folders; a path the user set is kept,
        and the framework reads it as ever. */
    bool leaveFoldersToTheReading()
    {
        const auto* set = std::getenv (fontPathVariable);

        if (set != nullptr && *set != 0)
            return false;

        ::setenv (fontPathVariable, noFolder, 1);
        return true;
    }

    /** The families, then the program's face in its two weights with the glyphs of every
        printable ASCII character loaded: the framework loads a glyph (and its kerning against
        every other character) the first time a text uses it, a few milliseconds of the first
        paint, done here while the window is being set up. */
    ScanResult readFonts (bool loadFaces, bool addFolders)
    {
        if (addFolders)
            for (const auto& folder : fontScan::foldersToRead (programFamilies))
                juce::Typeface::scanFolderForFonts (juce::File (folder));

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

namespace
{
    /** A configuration of its own, read from fontconfig's cache and dropped after: the framework
        does not use fontconfig, so nothing is left loaded. */
    FcConfigOwner loadFontconfig()
    {
        return FcConfigOwner (FcInitLoadConfigAndFonts());
    }

    juce::StringArray foldersHolding (FcConfig* config, const juce::StringArray& families)
    {
        juce::StringArray folders;
        const FcObjectSetOwner fileOnly (FcObjectSetBuild (FC_FILE, nullptr));

        if (config == nullptr || fileOnly == nullptr)
            return folders;

        for (const auto& family : families)
        {
            const FcPatternOwner pattern (FcPatternCreate());

            if (pattern == nullptr
                || ! FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8())))
                continue;

            const FcFontSetOwner found (FcFontList (config, pattern.get(), fileOnly.get()));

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

    /** Every folder fontconfig reads, each once (it lists the folders inside them as well), or
        the usual ones where it gives no configuration. */
    juce::StringArray everyFontFolder (FcConfig* config)
    {
        juce::StringArray all;

        if (config != nullptr)
        {
            if (auto* list = FcConfigGetFontDirs (config))
            {
                while (auto* folder = FcStrListNext (list))
                    all.add (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (folder)));

                FcStrListDone (list);
            }
        }

        if (all.isEmpty())
            all = usualFontFolders;

        // Sorted, a folder comes after every folder that holds it.
        all.sort (false);
        juce::StringArray outermost;

        for (const auto& folder : all)
        {
            const auto inside = std::any_of (outermost.begin(), outermost.end(), [&folder] (const juce::String& outer)
            {
                return folder == outer || folder.startsWith (outer.trimCharactersAtEnd ("/") + "/");
            });

            if (! inside)
                outermost.add (folder);
        }

        return outermost;
    }
}

juce::StringArray fontScan::foldersOfFamilies (const juce::StringArray& families)
{
    return foldersHolding (loadFontconfig().get(), families);
}

juce::StringArray fontScan::foldersToRead (const juce::StringArray& families)
{
    const auto config = loadFontconfig();

    if (auto folders = foldersHolding (config.get(), families); ! folders.isEmpty())
        return folders;

    return everyFontFolder (config.get());
}

void fontScan::startInBackground()
{
    auto& state = fontScanState();
    const std::lock_guard<std::mutex> guard (state.lock);

    if (state.result.has_value() || state.running.valid())
        return;

    const bool addFolders = leaveFoldersToTheReading();
    state.running = std::async (std::launch::async, [addFolders] { return readFonts (true, addFolders); });
}

namespace
{
    const ScanResult& scanResult()
    {
        auto& state = fontScanState();
        const std::lock_guard<std::mutex> guard (state.lock);

        if (! state.result.has_value())
            state.result = state.running.valid() ? state.running.get() : readFonts (false, false);

        return *state.result;
    }
}

juce::StringArray fontScan::installedFamilies()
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

    // The faces hold the framework's font library, which its shut-down deletes: they go here,
    // with the reading's result.
    if (state.running.valid())
        state.running.get();

    state.result.reset();
}
