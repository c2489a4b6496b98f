#include "resources/Images.h"
#include "resources/PngPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
    bool isDecoded (const juce::Image& image)
    {
        const auto* pixels = dynamic_cast<const PngPixels*> (image.getPixelData());
        return pixels != nullptr && pixels->isDecoded();
    }

    /** Whether two images hold the same format, size and bytes. */
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
            return false;

        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
                return false;

        return true;
    }

    juce::MemoryBlock encode (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    uint32_t crc32 (const uint8_t* bytes, size_t size)
    {
        uint32_t crc = 0xffffffffu;

        for (size_t i = 0; i < size; ++i)
        {
            crc ^= bytes[i];

            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }

        return ~crc;
    }

    /** The PNG with a transparency chunk after its header chunk, naming one grey as clear. */
    juce::MemoryBlock withTransparentGrey (const juce::MemoryBlock& png, uint8_t grey)
    {
        const std::array<uint8_t, 10> typeAndData = { 't', 'R', 'N', 'S', 0, grey, 0, grey, 0, grey };
        const auto crc = crc32 (typeAndData.data(), typeAndData.size());
        const std::array<uint8_t, 4> length = { 0, 0, 0, 6 };
        const std::array<uint8_t, 4> check = { (uint8_t) (crc >> 24), (uint8_t) (crc >> 16), (uint8_t) (crc >> 8), (uint8_t) crc };

        constexpr size_t afterHeader = 8 + 12 + 13;
        juce::MemoryBlock result (png.getData(), afterHeader);
        result.append (length.data(), length.size());
        result.append (typeAndData.data(), typeAndData.size());
        result.append (check.data(), check.size());
        result.append (static_cast<const char*> (png.getData()) + afterHeader, png.getSize() - afterHeader);
        return result;
    }

    juce::Image greyAndRed (juce::Image::PixelFormat format)
    {
        juce::Image image (format, 6, 4, true);
        image.clear (image.getBounds(), juce::Colour (0xff808080));
        image.setPixelAt (2, 1, juce::Colour (0xffff0000));
        return image;
    }
}

// A built-in picture is laid out without being decoded, and when drawn shows exactly what the
// framework's own decoder makes of its PNG, whole and frame by frame.
TEST (PngPixels, EveryPictureDecodesWhenFirstDrawnToWhatItsPngHolds)
{
    for (int i = 0; i < imageIndexSize; ++i)
    {
        const auto& entry = imageIndex[i];
        SCOPED_TRACE (entry.role);

        const auto png = Images::getPngData (entry.role);
        const auto lazy = PngPixels::makeImage (png.getData(), png.getSize());
        juce::MemoryInputStream in (png, false);
        const auto direct = juce::PNGImageFormat().decodeImage (in);
        ASSERT_TRUE (lazy.isValid());
        ASSERT_TRUE (direct.isValid());

        // What layout reads: size, format, a frame's area.
        const auto frameArea = getFrameBounds (entry.width, entry.height, entry.frames, entry.layout, entry.frames - 1);
        const auto frame = lazy.getClippedImage (frameArea);
        EXPECT_EQ (lazy.getBounds(), direct.getBounds());
        EXPECT_EQ (lazy.getFormat(), direct.getFormat());
        EXPECT_EQ (frame.getBounds(), frameArea.withZeroOrigin());
        EXPECT_FALSE (isDecoded (lazy));

        // Drawing the last frame decodes the picture.
        juce::Image canvas (juce::Image::ARGB, frameArea.getWidth(), frameArea.getHeight(), true);
        {
            juce::Graphics g (canvas);
            g.drawImageAt (frame, 0, 0);
        }

        EXPECT_TRUE (isDecoded (lazy));
        EXPECT_TRUE (samePixels (canvas, direct.getClippedImage (frameArea).convertedToFormat (juce::Image::ARGB)));
        EXPECT_TRUE (samePixels (lazy, direct));
    }
}

// Lookups share one picture per role, so a picture is decoded once for the whole program.
TEST (PngPixels, LookupsOfARoleShareOnePicture)
{
    const auto whole = Images::get ("main.logo");
    EXPECT_EQ (Images::get ("main.logo").getPixelData(), whole.getPixelData());
    ASSERT_NE (dynamic_cast<const PngPixels*> (whole.getPixelData()), nullptr);

    const auto frame = Images::getFrame ("led.10", 1);
    const auto again = Images::getFrame ("led.10", 1);
    EXPECT_TRUE (samePixels (frame, again));
}

// Pictures the first paint needs are decoded on a thread of their own as the program starts,
// while the window may already draw them: the picture drawn meanwhile is decoded by whichever
// comes first, and drawn whole. Once the decodes are waited for, each is decoded, and a lookup
// gives those very pixels.
TEST (PngPixels, ConcurrentPicturesDecodeInTheBackground)
{
    const juce::StringArray roles { "channelTab.gate.normal", "channelTab.gate.pressed", "main.linkMark" };

    for (const auto& role : roles)
        ASSERT_FALSE (isDecoded (Images::get (role))) << role;

    Images::decodeInBackground (roles);

    const auto drawnMeanwhile = Images::get (roles[roles.size() - 1]);
    juce::Image canvas (juce::Image::ARGB, drawnMeanwhile.getWidth(), drawnMeanwhile.getHeight(), true);
    {
        juce::Graphics g (canvas);
        g.drawImageAt (drawnMeanwhile, 0, 0);
    }

    Images::finishBackground();

    for (const auto& role : roles)
        EXPECT_TRUE (isDecoded (Images::get (role))) << role;

    EXPECT_TRUE (samePixels (canvas, drawnMeanwhile.convertedToFormat (juce::Image::ARGB)));
}

// The format is read from the header as the decoder will make it: alpha from the colour type or
// from a transparency chunk; bytes that are no PNG give no picture.
TEST (PngPixels, TheHeaderGivesTheDecodersFormat)
{
    const auto opaque = encode (greyAndRed (juce::Image::RGB));
    const auto withAlpha = encode (greyAndRed (juce::Image::ARGB));
    const auto keyed = withTransparentGrey (opaque, 0x80);
    const juce::MemoryBlock notPng ("GIF89a, and not a picture at all", 33);
    const juce::MemoryBlock cutShort (opaque.getData(), 20);

    const struct { const char* what; const juce::MemoryBlock& bytes; bool valid; juce::Image::PixelFormat format; } cases[] =
    {
        { "no alpha", opaque, true, juce::Image::RGB },
        { "alpha", withAlpha, true, juce::Image::ARGB },
        { "a transparent colour", keyed, true, juce::Image::ARGB },
        { "not a PNG", notPng, false, juce::Image::UnknownFormat },
        { "cut off in its header", cutShort, false, juce::Image::UnknownFormat },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lazy = PngPixels::makeImage (c.bytes.getData(), c.bytes.getSize());
        ASSERT_EQ (lazy.isValid(), c.valid);

        if (! c.valid)
            continue;

        juce::MemoryInputStream in (c.bytes, false);
        const auto direct = juce::PNGImageFormat().decodeImage (in);
        ASSERT_TRUE (direct.isValid());
        EXPECT_EQ (lazy.getFormat(), c.format);
        EXPECT_EQ (direct.getFormat(), c.format);
        EXPECT_TRUE (samePixels (lazy, direct));
    }
}
