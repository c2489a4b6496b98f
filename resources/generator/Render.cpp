/*
 * Turns a table row into pixels. render cuts the picture into equal frames, side by side or
 * stacked, gives each a level from levelOf and lets the row's style paint it; encodePng turns the
 * result into PNG bytes.
 */
#include "resources/generator/Render.h"

namespace imagegen
{
    float levelOf (Shows shows, int index, int count)
    {
        switch (shows)
        {
            case Shows::off:    return 0.0f;
            case Shows::on:     return 1.0f;
            case Shows::frames: break;
        }

        // Frames spread evenly from 0 to 1, so three frames get 0, 0.5 and 1; a single frame gets
        // 0, which also avoids dividing by zero.
        return count > 1 ? (float) index / (float) (count - 1) : 0.0f;
    }

    juce::Image render (const ImageRow& row)
    {
        juce::Image image (juce::Image::ARGB, row.width, row.height, true, juce::SoftwareImageType());
        juce::Graphics g (image);

        const auto sideBySide = row.layout == FrameLayout::horizontal;
        const auto frameWidth = sideBySide ? row.width / row.frames : row.width;
        const auto frameHeight = sideBySide ? row.height : row.height / row.frames;

        for (int i = 0; i < row.frames; ++i)
        {
            // Restoring the state after each frame undoes its clip and origin, so the next frame
            // is not clipped to the one before it.
            const juce::Graphics::ScopedSaveState state (g);
            const juce::Point<int> origin (sideBySide ? i * frameWidth : 0, sideBySide ? 0 : i * frameHeight);

            g.reduceClipRegion (origin.x, origin.y, frameWidth, frameHeight);
            g.setOrigin (origin);

            Frame frame;
            frame.area = { 0.0f, 0.0f, (float) frameWidth, (float) frameHeight };
            frame.index = i;
            frame.count = row.frames;
            frame.level = levelOf (row.style.shows, i, row.frames);
            row.style.paint (g, frame);
        }

        return image;
    }

    juce::MemoryBlock encodePng (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }
}
