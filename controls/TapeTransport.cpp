/*
 * Implements the recorder transport as table lookups and pure functions. A button or key indexes
 * its table by the current state to give the next state. The lamp, picture and text helpers read
 * only the state or the times they are given. The states' order must match the table rows.
 */
#include "TapeTransport.h"

namespace tapetransport
{
    namespace
    {
        // The seven states, numbered 0-6 so they index the tables' rows directly.
        enum : int
        {
            STOP = 0,
            PPAUSE,
            PLAY,
            RPAUSE,
            REC,
            FF,
            REW
        };

        // Rows are the current state, columns the button.
        constexpr int fullTable[stateCount][fullButtonCount] = {
            //  Stop  Play    Pause   Rewind  Forward Record
            { STOP, PLAY,   STOP,   STOP,   STOP,   REC },      // STOP
            { STOP, PLAY,   PLAY,   REW,    FF,     PPAUSE },   // PPAUSE
            { STOP, PLAY,   PPAUSE, REW,    FF,     PLAY },     // PLAY
            { STOP, RPAUSE, REC,    RPAUSE, RPAUSE, REC },      // RPAUSE
            { STOP, REC,    RPAUSE, REC,    REC,    REC },      // REC
            { STOP, PLAY,   FF,     FF,     FF,     FF },       // FF
            { STOP, PLAY,   REW,    REW,    REW,    REW },      // REW
        };

        // The compact Play/Pause key pauses PLAY and resumes PPAUSE but does nothing while
        // recording; there Record toggles between REC and RPAUSE.
        constexpr int keyTable[stateCount][keyCount] = {
            //  Stop  Play/Pause Rewind Forward Record
            { STOP, PLAY,   STOP,   STOP,   REC },      // STOP
            { STOP, PLAY,   REW,    FF,     PPAUSE },   // PPAUSE
            { STOP, PPAUSE, REW,    FF,     PLAY },     // PLAY
            { STOP, RPAUSE, RPAUSE, RPAUSE, REC },      // RPAUSE
            { STOP, REC,    REC,    REC,    RPAUSE },   // REC
            { STOP, PLAY,   FF,     FF,     FF },       // FF
            { STOP, PLAY,   REW,    REW,    REW },      // REW
        };

        bool inRange (int value, int count) noexcept { return value >= 0 && value < count; }

        juce::String timeText (int seconds)
        {
            seconds = juce::jmax (0, seconds);

            // Under an hour, e.g. 754 s gives "  12:34"; from 3600 up, e.g. 3725 s gives "
            // 1:02:05", with one fewer leading space for the hour field.
            if (seconds < 3600)
                return juce::String::formatted ("  %02d:%02d", seconds / 60, seconds % 60);

            return juce::String::formatted (" %d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
        }
    }

    int applyTransportButton (int state, int button) noexcept
    {
        return inRange (state, stateCount) && inRange (button, fullButtonCount) ? fullTable[state][button] : state;
    }

    int applyTransportKey (int state, int key) noexcept
    {
        return inRange (state, stateCount) && inRange (key, keyCount) ? keyTable[state][key] : state;
    }

    std::array<bool, fullButtonCount> fullLamps (int s) noexcept
    {
        // Stop is never lit; Play stays lit while paused, and Record while record-paused.
        return { false, s == PLAY || s == PPAUSE, s == PPAUSE || s == RPAUSE, s == REW, s == FF, s == REC || s == RPAUSE };
    }

    std::array<bool, keyCount> keyLamps (int s) noexcept
    {
        return { false, s == PLAY || s == PPAUSE, s == REW, s == FF, s == REC || s == RPAUSE };
    }

    bool showsPausePicture (int state) noexcept        { return state == PPAUSE; }
    bool showsRecordPausePicture (int state) noexcept  { return state == RPAUSE; }
    bool isRecording (int state) noexcept              { return state == REC || state == RPAUSE; }

    juce::String elapsedText (int seconds)
    {
        return timeText (seconds);
    }

    juce::String remainingText (int remaining)
    {
        if (remaining < 0)
            return juce::String::formatted ("  DR:%d", -juce::jmax (remaining, -1000) - 1);

        return timeText (remaining);
    }

    int positionRangeEnd (int elapsed, int remaining) noexcept
    {
        if (remaining < 0)
            return 216000;

        return elapsed + remaining > 0 ? elapsed + remaining : 0;
    }

    int stepAnimation (int state, int& counter) noexcept
    {
        switch (state)
        {
            case PLAY:
            case REC:
                // Play and record advance by 2 per step: counters 2 and 4 give phase 0, 6 to 10
                // give phase 1, 12 and 14 give phase 2, and 16 wraps to 0.
                counter += 2;

                if (counter > 15) { counter = 0; return 0; }
                if (counter > 10) return 2;
                if (counter > 5)  return 1;
                return 0;

            case FF:
                // Winding forward cycles faster: 2 gives 0, 4 gives 1, 6 gives 2, and 8 wraps to
                // 0.
                counter += 2;

                if (counter > 6) { counter = 0; return 0; }
                if (counter > 4) return 2;
                if (counter > 2) return 1;
                return 0;

            case REW:
                // Rewind counts down so the phases run backwards: from 7, 5 gives 2, 3 gives 1 and
                // 1 gives 0, and the next step resets to 7.
                counter -= 2;

                if (counter <= 0) { counter = 7; return 0; }
                if (counter > 4) return 2;
                if (counter > 2) return 1;
                return 0;

            default:
                // Other states keep the counter and show phase 0.
                return 0;
        }
    }
}
