#include "resources/Images.h"

#include "resources/PngPixels.h"

#include "SonderImageData.h"

#include <future>
#include <unordered_map>
#include <vector>

namespace
{
    struct EmbeddedPicture
    {
        const ImageIndexEntry* entry = nullptr;
        const char* data = nullptr;
        int size = 0;
        juce::Image image;      // decoded when first drawn or read
    };

    /** The decodes started on threads of their own; message thread only. */
    std::vector<std::future<void>>& backgroundDecodes()
    {
        static std::vector<std::future<void>> decodes;
        return decodes;
    }

    /** Role -> index entry, embedded bytes and picture, built on first use. The binary data
        knows its files by their original names, so the index's file names lead to the bytes.
        Each picture is made once here, so every lookup shares its pixels and nothing is decoded
        twice; reading the PNG headers costs microseconds, decoding all of them hundreds of
        milliseconds, so the decoding waits until a picture is drawn. The table goes with the
        framework's shut-down, which the decoded pixels must not outlive. */
    class PictureTable : private juce::DeletedAtShutdown
    {
    public:
        PictureTable()
        {
            std::unordered_map<std::string, const char*> resourceByFile;

            for (int i = 0; i < SonderImageData::namedResourceListSize; ++i)
                resourceByFile[SonderImageData::originalFilenames[i]] = SonderImageData::namedResourceList[i];

            for (int i = 0; i < imageIndexSize; ++i)
            {
                const auto& entry = imageIndex[i];
                const auto resource = resourceByFile.find (entry.fileName);

                if (resource == resourceByFile.end())
                    continue;

                EmbeddedPicture picture;
                picture.entry = &entry;
                picture.data = SonderImageData::getNamedResource (resource->second, picture.size);
                picture.image = PngPixels::makeImage (picture.data, (size_t) juce::jmax (0, picture.size));
                byRole[entry.role] = picture;
            }
        }

        ~PictureTable() override
        {
            // A decode on a thread of its own writes into a picture of this table.
            Images::finishBackground();
            clearSingletonInstance();
        }

        std::unordered_map<std::string, EmbeddedPicture> byRole;

        JUCE_DECLARE_SINGLETON (PictureTable, false)
    };

    JUCE_IMPLEMENT_SINGLETON (PictureTable)

    const std::unordered_map<std::string, EmbeddedPicture>& pictures()
    {
        return PictureTable::getInstance()->byRole;
    }

    const EmbeddedPicture* lookUp (const juce::String& role)
    {
        const auto& table = pictures();
        const auto found = table.find (role.toStdString());
        return found != table.end() && found->second.data != nullptr ? &found->second : nullptr;
    }

    const EmbeddedPicture* findPicture (const juce::String& role)
    {
        const auto* picture = lookUp (role);
        jassert (picture != nullptr);   // no picture has this role: a typo, or a row missing from the tables
        return picture;
    }
}

namespace Images
{
    juce::Image get (const juce::String& role)
    {
        if (const auto* picture = findPicture (role))
            return picture->image;

        return {};
    }

    juce::Image getFrame (const juce::String& role, int frame)
    {
        const auto* picture = findPicture (role);

        if (picture == nullptr || frame < 0 || frame >= picture->entry->frames)
            return {};

        const auto& whole = picture->image;

        if (! whole.isValid())
            return {};

        const auto& entry = *picture->entry;
        return whole.getClippedImage (getFrameBounds (entry.width, entry.height, entry.frames, entry.layout, frame));
    }

    void decodeInBackground (const juce::StringArray& roles)
    {
        // The table itself is made on that thread when it is the first to ask: it reads every
        // picture's header. Reading the pixels decodes them; each picture guards its decoding,
        // so a paint that needs one meanwhile waits for this decode instead of making another.
        backgroundDecodes().push_back (std::async (std::launch::async, [roles]
        {
            for (const auto& role : roles)
                if (const auto* picture = findPicture (role); picture != nullptr && picture->image.isValid())
                    const juce::Image::BitmapData pixels (picture->image, juce::Image::BitmapData::readOnly);
        }));
    }

    void finishBackground()
    {
        for (auto& decode : backgroundDecodes())
            decode.wait();
    }

    int getFrameCount (const juce::String& role)
    {
        const auto* entry = find (role);
        return entry != nullptr ? entry->frames : 0;
    }

    const ImageIndexEntry* find (const juce::String& role)
    {
        const auto* picture = lookUp (role);
        return picture != nullptr ? picture->entry : nullptr;
    }

    juce::MemoryBlock getPngData (const juce::String& role)
    {
        if (const auto* picture = findPicture (role))
            return { picture->data, (size_t) picture->size };

        return {};
    }
}
