#pragma once

#include "controls/BoundControl.h"
#include "controls/sliders/xFader.h"

#include <memory>

/** The image fader of the effect editors and the graphic-EQ page: a track picture and a cap
    picture, with a transparent bound fader (xFader of style 2) over them that takes all mouse
    input, so its value bubbles, wheel and drag are those of every other fader. Its type (0-11)
    chooses the pictures, the cap's travel in pixels and the mouse layer's place from one table.

    The picture follows the bound parameter: every paint reads its index, so a drag writes the
    parameter through the mouse layer and the cap moves when the change comes back and the owner
    calls refresh. Types 0, 1, 2 and 10 draw nothing; type 0 hides itself once bound.
    Message thread only. */
class FxFader : public juce::Component,
                public BoundControl
{
public:
    static constexpr int typeCount = 12;

    /** One row of the type table. Roles are image roles; null draws nothing. */
    struct Look
    {
        const char* trackRole;
        const char* capRole;
        int capX;              // where the cap is drawn, x and y added to the cap offset
        int capY;
        int travel;            // the cap's vertical range in pixels
        int layerWidth;        // the mouse layer, placed at x 0
        int layerHeight;
        int layerTop;
    };

    /** The row of a type, or null outside 0-11. */
    static const Look* lookOf (int type) noexcept;

    FxFader (int type, int bottomIndex, int topIndex);

    /** Sets the top index and the pixels per index step: the travel over (top - bottom), or 0
        when top equals bottom (the cap then stays at offset 0). */
    void setTopIndex (int top);

    /** Binds the mouse layer to p and places it by the table (type 0 only hides the fader).
        The top index becomes the parameter's last index. Null unbinds: nothing is written. */
    void setParam (Cparam* p);

    /** The mouse layer shows the parameter's index without notification; repaints. */
    void refresh() override;

    /** A double click, or a click with Alt held, returns the fader to this index. */
    void setDoubleClickValue (double value);

    /** The cap's vertical offset in pixels for an index (clamped to bottom .. top). */
    int capOffsetFor (int index) const noexcept;

    int getType() const noexcept { return type; }
    float getPixelsPerStep() const noexcept { return pixelsPerStep; }
    int getShownIndex() const noexcept { return shownIndex; }
    xFader& getMouseLayer() noexcept { return mouseLayer; }

    void paint (juce::Graphics& g) override;

private:
    int clampIndex (int index) const noexcept;

    int type;
    int topIndex = 0;
    int bottomIndex;
    float pixelsPerStep = 0.0f;
    int shownIndex = 0;
    xFader mouseLayer { 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFader)
};

/** The owning maker the editors' tables use. */
std::unique_ptr<FxFader> makeFxFader (int type, int bottomIndex, int topIndex);
