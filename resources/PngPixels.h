#pragma once

#include <juce_graphics/juce_graphics.h>

#include <mutex>

/** The pixels of a PNG built into the program, decoded the first time anything reads or draws
    them. Its size and pixel format come from the PNG's header, so laying out the controls that
    hold the picture decodes nothing; only what is drawn (or read) is. The decoded pixels stay
    for the life of the picture. Decoding is guarded, so any thread may be the first to need it. */
class PngPixels : public juce::ImagePixelData
{
public:
    /** An image whose pixels decode on first use, from bytes that outlive it (built into the
        program); invalid when the bytes are no PNG. */
    static juce::Image makeImage (const void* data, size_t size);

    /** Whether the pixels have been decoded yet. */
    bool isDecoded() const;

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    juce::ImagePixelData::Ptr clone() override;
    std::unique_ptr<juce::ImageType> createType() const override;
    void initialiseBitmapData (juce::Image::BitmapData&, int x, int y, juce::Image::BitmapData::ReadWriteMode) override;

    /** What the PNG's header says: its size and whether its pixels carry alpha. */
    struct Header
    {
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
    };

    /** Reads the header chunks up to the first image data; false when the bytes are no PNG. */
    static bool readHeader (const void* data, size_t size, Header& header);

private:
    PngPixels (const void* data, size_t size, const Header& header);

    /** The decoded pixels, decoding them on the first call. */
    juce::ImagePixelData& decoded();

    const void* const png;
    const size_t pngSize;
    mutable std::mutex decodeLock;
    juce::Image pixels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PngPixels)
};
