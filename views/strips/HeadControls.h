#pragma once

#include "controls/Cdyngraph.h"
#include "controls/CeqCurve.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"

#include <memory>

class Cparam;

/** The small parts that the mixer strips and the bus panel's heads share. */
namespace headControls
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 curveColour = 0xfffc8000;
    constexpr juce::uint32 dynamicsOn = 0xff2e79ff;
    constexpr juce::uint32 offGrey = 0xff808080;

    /** A click area over a thumbnail: nothing drawn but its lit text colour. */
    void makeTransparentArea (xButton& b);

    /** A horizontal bar in the given fill colour. */
    std::unique_ptr<xFader> makeBar (juce::Colour fill);

    /** A pan bar: a line on a transparent ground with a grey outline. */
    std::unique_ptr<xFader> makePanBar();

    /** Binds a pan bar; a double click goes back to the middle step of its parameter. */
    void bindPan (xFader& bar, Cparam* p);

    /** A thumbnail of an EQ curve: no handles, the curves filled in the EQ colour. */
    std::unique_ptr<CeqCurve> makeEqThumbnail (juce::Component* owner);

    /** A dynamics curve drawn bold and blue while its section is on, thin and grey while off. */
    void showDynamicsLook (Cdyngraph& graph, bool on);
}
