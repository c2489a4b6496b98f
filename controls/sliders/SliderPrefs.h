#pragma once

/*  The editor preferences ("-localprefs") that decide how sliders take input. Read at the moment
    they matter, so a changed preference takes effect at the next gesture or layout. With no
    mixer tree installed every one reads as off. Message thread only.
*/
namespace SliderPrefs
{
    /** "mousewheeloff": the wheel leaves sliders alone. */
    bool wheelSwitchedOff();

    /** "fdrfine" at 1: strip faders need twice their height of travel for their range. */
    bool fineFaders();

    /** The second "autosel": moving a strip fader selects its channel. */
    bool selectOnFaderMove();
}
