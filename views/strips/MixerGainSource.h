#pragma once

#include <cstdint>

class Cparam;
class Croot;

/** What a mixer strip's gain bar, gain value box and phantom switch show for one input or the
    aux return under a model class. Null members are hidden or disabled controls. */
struct MixerGainSource
{
    Cparam* gain = nullptr;         // the headamp "gain" or the preamp "rtntrim"
    Cparam* phantom = nullptr;      // the headamp "phantom" (inputs only)
    bool returnTrim = false;        // gain is the USB return trim
};

/** The gain source of strip channel (0-16) in the given tree. Inputs are fed by the headamp that
    their input source maps to (the same mapping the link emulation uses), so a source that feeds
    another input's headamp on the larger models never binds that headamp here; sources without a
    headamp give no gain and no phantom. Only the older models (class 0 and 1) follow the USB
    return switch, which puts the return trim on the gain bar. Other strips get nothing. */
MixerGainSource mixerGainSource (Croot& mixer, int32_t channel, int32_t modelClass);
