/*
 * Gives an image its size and pixel format from the PNG header alone, and decodes the pixels only
 * when something first draws into, reads or clones it. makeImage calls readHeader, which checks
 * the signature and the IHDR chunk, then scans the chunks before the first IDAT or IEND. If that
 * succeeds, makeImage wraps the bytes in a PngPixels. Every override then goes through decoded(),
 * which under decodeLock decodes once into pixels and forwards to that image's own pixel data.
 * Later calls reuse those pixels, and threads that race for the first decode end up sharing one
 * decode.
 */
#include "resources/PngPixels.h"

#include <cstring>

namespace
{
    // Reads four bytes as a most-significant-first 32-bit value, the byte order PNG uses for
    // lengths and sizes; e.g. bytes 00 00 01 00 give 256.
    uint32_t readBigEndian (const uint8_t* p)
    {
        return ((uint32_t) p[0] << 24) | ((uint32_t) p[1] << 16) | ((uint32_t) p[2] << 8) | (uint32_t) p[3];
    }

    // Compares exactly four bytes, so the name's terminating zero is never part of the comparison.
    bool isChunk (const uint8_t* type, const char* name)
    {
        return std::memcmp (type, name, 4) == 0;
    }
}

//==============================================================================
bool PngPixels::readHeader (const void* data, size_t size, Header& header)
{
    static constexpr uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    constexpr size_t chunkFrame = 12;    // length, type and checksum around a chunk's data
    constexpr size_t headerLength = 13;

    const auto* bytes = static_cast<const uint8_t*> (data);

    // Demands room for the signature plus the whole framed IHDR chunk (8 + 12 + 13 = 33 bytes)
    // before anything is read, so the fixed-offset reads below stay in range.
    if (bytes == nullptr || size < sizeof (signature) + chunkFrame + headerLength
        || std::memcmp (bytes, signature, sizeof (signature)) != 0)
        return false;

    size_t at = sizeof (signature);

    // The first chunk must be IHDR with a data length of exactly 13, or the bytes are refused.
    if (readBigEndian (bytes + at) != headerLength || ! isChunk (bytes + at + 4, "IHDR"))
        return false;

    const auto* ihdr = bytes + at + 8;
    header.width = (int) readBigEndian (ihdr);
    header.height = (int) readBigEndian (ihdr + 4);

    // Colour types 4 and 6 carry alpha; a transparency chunk before the pixel data gives the
    // others alpha too. The framework's decoder makes an ARGB image in both cases.
    constexpr uint8_t alphaBit = 4;
    // Byte 9 of the IHDR data is the colour type; its 4 bit is set for types 4 and 6 only.
    header.hasAlpha = (ihdr[9] & alphaBit) != 0;
    at += chunkFrame + headerLength;

    // Each step adds the 12 framing bytes plus the declared length, so the loop ends as soon as a
    // whole chunk frame no longer fits before the end of the bytes.
    while (at + chunkFrame <= size)
    {
        const auto length = (size_t) readBigEndian (bytes + at);
        const auto* type = bytes + at + 4;

        if (isChunk (type, "IDAT") || isChunk (type, "IEND"))
            break;

        if (isChunk (type, "tRNS") && length > 0)
            header.hasAlpha = true;

        at += chunkFrame + length;
    }

    // A width or height read as zero or less makes the bytes count as no PNG, even with a good
    // signature.
    return header.width > 0 && header.height > 0;
}

juce::Image PngPixels::makeImage (const void* data, size_t size)
{
    Header header;

    if (! readHeader (data, size, header))
        return {};

    // The returned image holds the pixel data by reference count, while the PNG bytes are only
    // pointed at, so the bytes must outlive every copy of the image.
    return juce::Image (juce::ImagePixelData::Ptr (new PngPixels (data, size, header)));
}

// The base class gets the format and size now, so the image reports them without decoding.
PngPixels::PngPixels (const void* data, size_t size, const Header& header)
    : juce::ImagePixelData (header.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, header.width, header.height),
      png (data),
      pngSize (size)
{
}

bool PngPixels::isDecoded() const
{
    // Takes the same lock as decoded(), so the answer is never taken in the middle of a decode.
    const std::lock_guard<std::mutex> lock (decodeLock);
    return pixels.isValid();
}

juce::ImagePixelData& PngPixels::decoded()
{
    const std::lock_guard<std::mutex> lock (decodeLock);

    // Only the first call decodes; the stream reads the embedded bytes in place without copying
    // them (false).
    if (! pixels.isValid())
    {
        juce::MemoryInputStream in (png, pngSize, false);
        auto image = juce::PNGImageFormat().decodeImage (in);

        // The header promised this size and format; bytes that break the promise are a build
        // fault, and a blank picture of the promised shape keeps every reader's bounds valid.
        jassert (image.isValid() && image.getWidth() == width && image.getHeight() == height);

        // A failed or mis-sized decode becomes a cleared image of the header's size and format. A
        // good decode in another format is converted, e.g. RGB where a tRNS chunk made the header
        // say ARGB, so the format given at construction holds.
        if (! image.isValid() || image.getWidth() != width || image.getHeight() != height)
            image = juce::Image (pixelFormat, width, height, true);
        else if (image.getFormat() != pixelFormat)
            image = image.convertedToFormat (pixelFormat);

        pixels = image;
    }

    // The lock is released before the caller uses this reference; pixels is set at most once and
    // then kept.
    return *pixels.getPixelData();
}

std::unique_ptr<juce::LowLevelGraphicsContext> PngPixels::createLowLevelContext()
{
    // Drawing into the picture needs real pixels, so the decode happens first, as it does for
    // clone and initialiseBitmapData below.
    return decoded().createLowLevelContext();
}

juce::ImagePixelData::Ptr PngPixels::clone()
{
    return decoded().clone();
}

std::unique_ptr<juce::ImageType> PngPixels::createType() const
{
    // Answers without decoding, since the decoded pixels are always a software image.
    return std::make_unique<juce::SoftwareImageType>();
}

void PngPixels::initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode)
{
    decoded().initialiseBitmapData (bitmap, x, y, mode);
}
