#pragma once

#include <juce_core/juce_core.h>

#include <array>

/*  The USB recorder's transport as pure rules on TapeState values (0 "STOP", 1 "PPAUSE",
    2 "PLAY", 3 "RPAUSE", 4 "REC", 5 "FF", 6 "REW"): what a button does to the state, which
    buttons show lit, the time texts, the position bar's range and the reel animation. The
    recorder page applies them to /-stat/tape; keeping them free of components lets every
    transition be checked on its own.

    Both stepping tables follow one rule set: Stop always stops; winding starts only from PLAY or
    PPAUSE; Record starts from STOP or RPAUSE; while recording only Stop, the pause step and
    Record change the state, and Play does nothing.
*/
namespace tapetransport
{
    constexpr int stateCount = 7;

    /** The full row's buttons, in screen order. */
    enum FullButton
    {
        fullStop = 0,
        fullPlay,
        fullPause,
        fullRewind,
        fullForward,
        fullRecord,
        fullButtonCount
    };

    /** The compact row's transport keys, in screen order (the two track buttons follow them). */
    enum Key
    {
        keyStop = 0,
        keyPlayPause,
        keyRewind,
        keyForward,
        keyRecord,
        keyCount
    };

    /** The next state after a full-row button; a state or button out of range gives the state
        back unchanged. */
    int applyTransportButton (int state, int button) noexcept;

    /** The next state after a compact-row key; out of range as above. */
    int applyTransportKey (int state, int key) noexcept;

    /** Which lamps of the full row are lit in a state. */
    std::array<bool, fullButtonCount> fullLamps (int state) noexcept;

    /** Which keys of the compact row are lit in a state. */
    std::array<bool, keyCount> keyLamps (int state) noexcept;

    /** The compact Play/Pause key shows the pause picture when lit in PPAUSE, the Record key the
        record-pause picture when lit in RPAUSE. */
    bool showsPausePicture (int state) noexcept;
    bool showsRecordPausePicture (int state) noexcept;

    /** True while recording (REC or RPAUSE): "rtime" then counts dropouts. */
    bool isRecording (int state) noexcept;

    /** "  mm:ss" below an hour, else " h:mm:ss". Negative seconds count as 0. */
    juce::String elapsedText (int seconds);

    /** A time as elapsedText, or for a negative value the dropout count "  DR:d" with
        d = -max (r, -1000) - 1. */
    juce::String remainingText (int remaining);

    /** The position bar's end for an elapsed and a remaining time: 216000 while "rtime" counts
        dropouts, elapsed + remaining when that is above 0, else 0 (the range stays as it was). */
    int positionRangeEnd (int elapsed, int remaining) noexcept;

    /** One animation step on a recorder meter entry: advances the counter by the state's rule
        and returns the picture phase 0-2. */
    int stepAnimation (int state, int& counter) noexcept;
}
