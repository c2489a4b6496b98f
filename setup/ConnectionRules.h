#pragma once

#include <juce_core/juce_core.h>

/** The small decisions of the connection page, kept apart from the page so that each reads as
    its table: which firmware the editor can talk to, which hardware a model text means, which
    controls are usable in which connection state, and which texts are addresses. */
namespace connectrules
{
    /** True when the firmware text names version 1.09 or later. The text is read as
        major.minor: the majors compare as numbers, the minors as the decimal fractions they
        write ("1.1" is 1.10), so 1.1, 2.00 and 10.1 pass while 1.08, 1.0 and 0.99 do not; a text
        that does not start with digits, a dot and digits, or that has two characters or fewer,
        is refused. */
    bool isSupportedFirmware (const juce::String& firmware);

    /** The two hardware flags a model text gives (exact, case-sensitive). */
    struct HardwareFlags
    {
        int v2 = 0;    // the second hardware generation
        int w = 0;     // the wireless variant
    };

    HardwareFlags hardwareFlagsOf (const juce::String& model);

    /** Which of the page's controls are usable for a connection status (0 searching,
        1 disconnected, 2 connected, 3 connection error) and whether a row is selected. */
    struct ControlStates
    {
        bool connect = false;
        bool connectLit = false;
        bool synchronize = false;
        bool updateFirmware = false;
        bool renameMixer = false;
        bool nameFieldVisible = false;
        bool rescan = false;
        bool offlineModel = false;

        bool operator== (const ControlStates& other) const noexcept
        {
            return connect == other.connect && connectLit == other.connectLit && synchronize == other.synchronize
                && updateFirmware == other.updateFirmware && renameMixer == other.renameMixer
                && nameFieldVisible == other.nameFieldVisible && rescan == other.rescan
                && offlineModel == other.offlineModel;
        }
    };

    ControlStates controlStatesFor (int status, bool rowSelected);

    /** Four decimal numbers 0-255 separated by dots, nothing else (no blanks, no leading
        zeros beyond a single "0"). */
    bool isDottedQuad (const juce::String& text);

    /** The status line's text for a connection status; address is the connected mixer's. */
    juce::String statusText (int status, const juce::String& address);

    /** "Hardware: V2", "Hardware: V1" or "Hardware: V1W". */
    juce::String hardwareText (int v2Flag, int wFlag);
}
