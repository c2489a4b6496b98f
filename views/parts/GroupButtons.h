#pragma once

#include "controls/gButton.h"
#include "controls/xButton.h"

#include <array>

class Cchannel;

/** The automix, DCA and mute group buttons as the main output page and the details page show
    them: lit from the strip's tree without notification, so showing never writes a group. */
namespace GroupButtons
{
    constexpr int groupCount = 4;   // DCAs and mute groups

    /** Lights X or Y by the strip's automix group; a strip other than an input lights neither. */
    void showAutomixGroup (std::array<gButton, 2>& buttons, const Cchannel* strip, bool isInput);

    /** Light the buttons of the groups in the strip's DCA or mute mask. */
    void showDcas (std::array<gButton, groupCount>& buttons, const Cchannel* strip);
    void showMutes (std::array<xButton, groupCount>& buttons, const Cchannel* strip);
}
