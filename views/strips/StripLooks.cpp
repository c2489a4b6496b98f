/*
 * Turns tree state into plain looks records for a strip's DCA and mute buttons. dcaButtonLook
 * takes its caption and colours from the lowest set mask bit. muteButtonLook picks the normal or
 * inverted mute style. muteIndicated reports a strip silenced by a mute group or DCA, depending on
 * the preferences.
 */
#include "StripLooks.h"

#include "controls/StripPalette.h"
#include "model/mixer/MixerTree.h"

namespace
{
    bool stripLooksIsOn (const Cparam* p) noexcept
    {
        // A null parameter counts as off.
        return p != nullptr && p->getIndex() != 0;
    }
}

DcaButtonLook dcaButtonLook (const Croot& mixer, int dcaMask)
{
    DcaButtonLook look;
    look.lit = dcaMask != 0;

    for (int n = 0; n < ChannelIndex::dcaCount; ++n)
    {
        if ((dcaMask & (1 << n)) == 0)
            continue;

        // Example: mask 0b0110 has bits 1 and 2 set, so the caption is "2" and the loop stops at
        // bit 1.
        look.text = juce::String (n + 1);
        look.coloured = true;

        const auto* colour = mixer.dcas[n]->config->color;
        // A null colour parameter falls back to index 0.
        const auto colours = dcaOnColours (colour != nullptr ? (int) colour->getIndex() : 0);
        look.buttonOn = colours.button;
        look.textOn = colours.text;

        break;
    }

    return look;
}

MuteButtonLook muteButtonLook (bool invertedMutes, bool indicated) noexcept
{
    // In the inverted style, indicated turns the lit colour grey, so a silenced strip does not
    // look as if it sounds.
    if (invertedMutes)
        return { "On", juce::Colour (0xff515050), juce::Colour (indicated ? 0xff515050 : 0xff22ff22),
                 juce::Colour (0xff22ff22), juce::Colour (0xffbdbbba) };

    // In the normal style, indicated turns the off text red.
    return { "Mute", juce::Colour (0xffff4242), juce::Colour (0xff515050),
             juce::Colour (indicated ? 0xffff4242 : 0xffbdbbba), juce::Colour (0xffff4242) };
}

bool muteIndicated (const Croot& mixer, int channel, int lampMask, int dcaMask)
{
    bool indicated = false;

    if (stripLooksIsOn (mixer.prefs->hardmute))
        for (int i = 0; i < Cconfig::muteGroupCount; ++i)
            if ((lampMask & (1 << i)) != 0 && stripLooksIsOn (mixer.config->muteGroups[i]))
                indicated = true;

    // Only strips below the main strip are checked; any assigned DCA that is switched off marks
    // the strip.
    if (stripLooksIsOn (mixer.prefs->dcamute) && channel < ChannelIndex::mainStrip)
        for (int i = 0; i < ChannelIndex::dcaCount; ++i)
            if ((dcaMask & (1 << i)) != 0 && ! stripLooksIsOn (mixer.dcas[i]->on))
                indicated = true;

    return indicated;
}
