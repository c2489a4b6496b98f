#pragma once

#include <juce_graphics/juce_graphics.h>

class Croot;

/** The DCA button of a strip: lit while the strip belongs to a DCA, captioned with the lowest
    such DCA and coloured after it. */
struct DcaButtonLook
{
    bool lit = false;
    juce::String text { " " };
    bool coloured = false;          // false: the button keeps the colours it has
    juce::Colour buttonOn, textOn;
};

/** dcaMask: bit n for DCA n + 1. The colours follow the lowest assigned DCA's colour index, as
    every DCA button lit in its DCA's colour shows it. */
DcaButtonLook dcaButtonLook (const Croot& mixer, int dcaMask);

/** The mute button's text and colours. The parameter shown is "on", so the button is lit while
    the strip sounds; "indicated" marks a strip that a mute group or a muted DCA silences. */
struct MuteButtonLook
{
    const char* text;
    juce::Colour button, buttonOn, textOn, textOff;
};

MuteButtonLook muteButtonLook (bool invertedMutes, bool indicated) noexcept;

/** Whether strip channel is silenced from outside: with the hard-mute preference by a switched
    mute group it belongs to (lampMask, bit i for group i + 1), with the DCA-mute preference
    (strips 0-30) by an assigned DCA that is switched off. */
bool muteIndicated (const Croot& mixer, int channel, int lampMask, int dcaMask);
