#pragma once

#include <juce_graphics/juce_graphics.h>

/** How the frames of a multi-frame picture lie: stacked from the top (off above on) or side by
    side from the left (film strips). */
enum class FrameLayout
{
    vertical,
    horizontal
};

/** One built-in picture as the image generator wrote it: its role, the PNG file it was embedded
    from, the size of the whole picture and how many equal frames it holds. */
struct ImageIndexEntry
{
    const char* role;
    const char* fileName;
    int width;
    int height;
    int frames;
    FrameLayout layout;
};

/** The area of frame i (counted from 0) in a picture of the given size split into equal frames. */
inline juce::Rectangle<int> getFrameBounds (int width, int height, int frames, FrameLayout layout, int frame)
{
    if (layout == FrameLayout::horizontal)
        return { frame * (width / frames), 0, width / frames, height };

    return { 0, frame * (height / frames), width, height / frames };
}

/** Written by the image generator at build time, one entry per picture, in table order. */
extern const ImageIndexEntry imageIndex[];
extern const int imageIndexSize;
