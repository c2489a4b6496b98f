#pragma once

#include <juce_graphics/juce_graphics.h>

/** The program's grounds, accent and text colours, and the face every caption is drawn in. */
namespace imagegen::palette
{
    inline const juce::Colour black { 0xff000000 };
    inline const juce::Colour deepGround { 0xff111111 };
    inline const juce::Colour panelGround { 0xff212121 };
    inline const juce::Colour tabGround { 0xff3e3e3e };
    inline const juce::Colour accent { 0xff42f2e8 };
    inline const juce::Colour text { 0xffaaaaaa };
    inline const juce::Colour lightText { 0xffededed };
    inline const juce::Colour edge { 0xff8a8a8a };
    inline const juce::Colour darkEdge { 0xff464646 };

    /** "Arial"'s metric twin, installed with the build's fonts; captions drawn in it come out the
        same on every machine that has it. */
    inline constexpr const char* captionFace = "Liberation Sans";
}
