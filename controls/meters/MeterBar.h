#pragma once

#include "controls/meters/FrameRepaint.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** One meter bar: a level bar rising from the bottom (kinds 0 and 2, green through yellow to
    red at the top) or a gain-reduction bar hanging from the top (kind 1 in its colour fading to
    the accent, kind 3 in red). The meter (gMeter) and the strip fader block are made of these.

    The bar keeps the number of pixels that stay dark and draws the rest; a change repaints only
    the rows between the old and the new edge, only while the bar is on screen, and at most once
    per display frame (all changes of a frame in one repaint), because a window full of meters
    changes them at every meter packet. */
class xMeter : public juce::Component
{
public:
    explicit xMeter (int kind);

    /** The value shown as an empty bar. */
    void setFloor (float floor) noexcept { floorDb = floor; }
    void setBarColour (juce::Colour colour);

    /** Shows db (already through its owner's display law): empty at or below the floor, full at
        0 dB and above. */
    void setLevel (float db);

    /** Sets the dark pixels from the top (kinds 0 and 2) or the height minus the lit length
        (kinds 1 and 3); the rows that change are repainted at the next frame, while on screen. */
    void setUnlitHeight (float unlit);

    /** The bar's changed rows join those of its parent's repaint instead of a repaint of its
        own, so a meter of two bars asks for one repaint per frame. */
    void repaintWithParent (FrameRepaint& parentRepaint) noexcept { frameRepaint = &parentRepaint; }

    /** The dark pixels for db on a bar of the given height and floor: the height at or below
        the floor, else height x db / floor (negative above 0 dB: drawn full, clipped). */
    static float unlitHeightFor (float db, float floor, float height) noexcept;

    int getBarKind() const noexcept { return barKind; }
    juce::Colour getBarColour() const noexcept { return barColour; }
    float getUnlitHeight() const noexcept { return unlitHeight; }
    float getFloor() const noexcept { return floorDb; }

    void paint (juce::Graphics& g) override;

private:
    bool hangsFromTop() const noexcept { return barKind == 1 || barKind == 3; }

    /** The y of the edge between dark and lit for an unlit height, within the bar. */
    float edgeFor (float unlit) const noexcept;

    /** One gradient fill of the bar: from c1 at y1 to c2 at y2 (straight down the bar), over the
        rows from top to bottom. */
    struct Fill
    {
        juce::Colour c1;
        float y1;
        juce::Colour c2;
        float y2;
        float top, bottom;

        /** The colour of row y, as the renderer's gradient fill gives it. */
        juce::Colour colourAt (int y) const;
    };

    /** The fills that draw the bar at its unlit height, in drawing order; returns their count. */
    int getFills (std::array<Fill, 2>& fills) const;

    int barKind;
    FrameRepaint ownRepaint { *this };
    FrameRepaint* frameRepaint = &ownRepaint;
    juce::Colour barColour { 0xff00ec27 };
    float unlitHeight = 0.0f;
    float floorDb = -80.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xMeter)
};
