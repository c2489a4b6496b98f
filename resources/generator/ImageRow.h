#pragma once

#include "resources/ImageIndex.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <utility>
#include <vector>

namespace imagegen
{
    /** One frame being drawn: its area inside the picture (origin at the frame's top left), its
        position among the frames and the state it shows, 0 (off) to 1 (fully on). */
    struct Frame
    {
        juce::Rectangle<float> area;
        int index = 0;
        int count = 1;
        float level = 0.0f;
    };

    /** Which state a picture shows: a fixed one (one file per state, as for image pairs), or one
        per frame, from off in the first frame to fully on in the last (lamp halves, film strips). */
    enum class Shows
    {
        off,
        on,
        frames
    };

    using Painter = std::function<void (juce::Graphics&, const Frame&)>;

    /** What a row draws: a painter made by one of the drawing helpers, and the states it shows. */
    struct Style
    {
        Painter paint;
        Shows shows = Shows::frames;
    };

    /** One picture: what the index records of it (role, PNG file name, size of the whole
        picture, frame count and layout), and how it is drawn. The constructor lets a table row
        list its fields flat, as the tables do, where an aggregate would elide the braces of the
        index entry it derives from. */
    struct ImageRow : ImageIndexEntry
    {
        ImageRow() = default;

        ImageRow (const char* roleName, const char* file, int pictureWidth, int pictureHeight, int frameCount,
                  FrameLayout frameLayout, Style drawnStyle)
            : ImageIndexEntry { roleName, file, pictureWidth, pictureHeight, frameCount, frameLayout },
              style (std::move (drawnStyle))
        {
        }

        Style style;
    };

    /** Registers the rows of one table file with the generator. Each table file holds one static
        registration, so a new set of pictures is a new file, not an edit of a shared list. */
    class ImageTableRegistration
    {
    public:
        ImageTableRegistration (int subsystem, const char* name, std::vector<ImageRow> (*makeRows)());
    };

    /** The rows of one table file. */
    struct ImageTable
    {
        int subsystem;
        const char* name;
        std::vector<ImageRow> rows;
    };

    /** Every registered table, ordered by subsystem and name, whatever the link order. */
    std::vector<ImageTable> allImageTables();

    /** Every row of every table, in table order. */
    std::vector<ImageRow> allImageRows();

    /** What is wrong with the tables (duplicate roles or file names, bad file names, sizes that
        do not split into whole frames); empty when they are sound. */
    juce::StringArray findTableProblems (const std::vector<ImageRow>& rows);
}
