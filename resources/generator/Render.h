#pragma once

#include "resources/generator/ImageRow.h"

namespace imagegen
{
    /** Draws every frame of a row into a fresh ARGB picture of the row's size, each frame clipped
        to its own area. Software rendering only, so the pixels are the same on every run. */
    juce::Image render (const ImageRow& row);

    /** The PNG bytes of a picture. The encoder writes no time or other varying chunk, so equal
        pixels give equal bytes. */
    juce::MemoryBlock encodePng (const juce::Image& image);

    /** The level (0 off .. 1 on) that frame index of count shows under a row's style. */
    float levelOf (Shows shows, int index, int count);
}
