#pragma once

#include "resources/generator/Glyphs.h"
#include "resources/generator/ImageRow.h"
#include "resources/generator/Palette.h"

/** The drawing helpers the image tables are written with. Each returns the Style of a row: a
    painter that draws one frame at any size, from off (level 0) to fully on (level 1). A new
    picture of a known kind is a table row; only a new kind of picture needs a new helper. */
namespace imagegen
{
    /** Something drawn inside a box in one colour: an icon glyph (Glyphs.h) or a caption. */
    using Mark = std::function<void (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink)>;

    /** A caption as a mark: the text, bold, as large as fits the box, centred on its ink. Pass
        texts from the tables the program itself shows, so picture and program agree. */
    Mark caption (const char* text);

    /** The font captions are drawn in. */
    juce::Font captionFont (float height, bool bold);

    //==============================================================================================
    // Lamps

    /** A flat bar lamp (the small level and state lamps): unlit colour when off, lit colour with
        a highlight when on, a darker rim around both. */
    Style ledBar (juce::uint32 litColour, juce::uint32 unlitColour, Shows shows = Shows::frames);

    enum class LensShape
    {
        round,
        roundedSquare,
        pill
    };

    struct LampLook
    {
        juce::uint32 litColour;
        juce::uint32 unlitColour;
        LensShape shape = LensShape::round;
        int glint = 0;      ///< where the reflection sits: 0-6 around the upper half of the lens
    };

    /** A lamp with a lens in a dark bezel: a dim lens when off, a glowing one when on. */
    Style lamp (LampLook look, Shows shows = Shows::frames);

    //==============================================================================================
    // Faders

    enum class TrackMark
    {
        none,
        centre,     ///< a long mark at the middle of the travel (centre-detent parameters)
        unity       ///< a long mark a quarter down the travel, where unity gain usually sits
    };

    /** Where the cap runs on a track, in the track picture's pixels: the slot's centre line and
        the cap centre's highest and lowest position. */
    struct TrackLook
    {
        float slotX;
        float travelTop;
        float travelBottom;
        int ticks = 11;
        TrackMark mark = TrackMark::none;
    };

    /** A fader track on a transparent ground: a dark slot along the cap's travel with tick marks
        on both sides at even steps (every second one long). */
    Style faderTrack (TrackLook look);

    struct CapLook
    {
        juce::uint32 lineColour;
        int grips = 2;              ///< ridges on each side of the centre line
        bool verticalLine = false;  ///< a line along the height (thumbs of horizontal sliders)
    };

    /** A fader cap or slider thumb: a shaded grey body with grip ridges and a centre line. */
    Style faderCap (CapLook look);

    //==============================================================================================
    // Knobs

    struct KnobLook
    {
        juce::uint32 arcColour = 0xff42f2e8;
        juce::uint32 pointerColour = 0xffededed;
        bool bipolar = false;       ///< the value arc grows from the top centre instead of the start
    };

    /** One frame of a knob film strip: a shaded knob whose pointer and value arc sweep from
        -135 to +135 degrees as the level goes from 0 to 1 (frame i of n shows i / (n - 1)). */
    Style knobStrip (KnobLook look);

    //==============================================================================================
    // Buttons

    /** A button face with a mark on it: a dark plate with the mark in grey when off, a deeper
        plate edged and marked in the lit colour when on. Tab icons, tool buttons, switches. */
    Style iconButton (Mark mark, Shows shows, juce::uint32 litColour = 0xff42f2e8);

    /** A switch that shows its state by a lamp as well as its caption: a raised grey key when off,
        a pressed key with a lit lamp and caption when on (the image toggles of the editors). */
    Style switchPair (const char* text, juce::uint32 litColour, Shows shows = Shows::frames);

    /** A coloured disc with a mark in a contrasting ink (the EQ band icons). */
    Style disc (juce::uint32 colour, Mark mark);

    //==============================================================================================
    // Effects

    /** The type tiles: frame t shows effect type t (internal order) with its code and display name. */
    Style effectTiles();

    /** Readout digits: frames 0-9 the digits, 10 a blank (every segment unlit), 11 the minus sign. */
    Style sevenSegment (juce::uint32 litColour);

    /** One text per frame on a flat ground (captions, names, plates, units). A text with '|' in it
        spreads its parts over equal columns of the frame. */
    Style textRows (std::vector<const char*> texts, juce::uint32 ink, juce::uint32 ground, bool bold = true);

    /** A flat fill, with a one-pixel edge unless the edge colour is transparent. */
    Style plate (juce::uint32 colour, juce::uint32 edgeColour = 0);

    /** A VU meter face whose needle swings from the left stop to the right one over the frames. */
    Style needleMeter();

    /** Plain texts on a flat ground, each turned to read upwards and centred on its column:
        text i at firstCentre + i x pitch from the frame's left edge, in the middle of its height.
        A legend under a row of faders names each fader where it stands. */
    Style verticalLabels (std::vector<juce::String> texts, float firstCentre, float pitch, juce::uint32 ink,
                          juce::uint32 ground);

    /** The lamp rows of a meter beside a scale, in the scale's pixels: the centre of row 0 and the
        distance from one row to the next. */
    struct LampRows
    {
        float firstCentre;
        float pitch;
        int count;
    };

    /** A scale mark: the lamp row it stands at and its text (a level in dB). */
    struct ScaleMark
    {
        int row;
        const char* text;
    };

    enum class TickSide { left, right };

    /** A meter scale: a tick at every lamp row on the meter's side and the frame's marks named
        beside their ticks (one list of marks per frame, for meters whose rows mean other levels
        in another mode). */
    Style lampScale (LampRows rows, TickSide side, std::vector<std::vector<ScaleMark>> marksPerFrame,
                     juce::uint32 ink, juce::uint32 ground);

    /** base over the whole frame, then inset drawn into box (in the frame's pixels). */
    Style withInset (Style base, juce::Rectangle<float> box, Style inset);

    /** The three modes of the stereo delay, one per frame: the mode names with the frame's mode
        lit, over a drawing of how the two channels' echoes run in it. */
    Style delayModes (std::vector<const char*> names, juce::uint32 litColour);

    /** A name plate: a panel with its lines of text centred one under another, between rules. */
    Style namePlate (std::vector<const char*> lines, juce::uint32 colour, juce::uint32 edgeColour, juce::uint32 ink);

    /** A caption of a background, in the picture's pixels. */
    struct PanelLabel
    {
        juce::Rectangle<int> box;
        juce::String text;
    };

    /** An editor background: a rack panel with the captions in their boxes and the type's name
        in its own box (none when the box is empty). */
    Style panel (PanelLabel title, std::vector<PanelLabel> labels);

    /** The transport marks shared by the main section's and the recorder's keys, filled in the
        ink: a triangle pointing right or left, stop, play, record and a double triangle. */
    juce::Path pointingTriangle (juce::Rectangle<float> box, bool pointsRight);
    Mark stopMark();
    Mark playMark();
    Mark recordMark();
    Mark windMark (bool forward);
}
