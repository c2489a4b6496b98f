/*
 * Checks the tape transport's pure functions: state stepping for the full six-button row and the
 * compact five-key row, lamp sets, pause pictures, time texts, the position range end and the reel
 * animation. States are ints 0–6. stateNames turns a state into its name, and stateOf turns a name
 * back into its number. The expected tables are written with these names so that each row reads
 * like the front panel, and each loop compares the function's result with stateOf of the matching
 * cell.
 */
#include "controls/TapeTransport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{
    // Indexed by state number, so stateNames[s] labels a failing expectation; the order must match
    // the numbers in stateOf's map.
    const char* const stateNames[] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };

    // Maps a table name to its state number. map::at throws std::out_of_range on a misspelt name,
    // so a typo in a table fails the test instead of quietly becoming some state.
    int stateOf (const std::string& name)
    {
        static const std::map<std::string, int> states = {
            { "STOP", 0 }, { "PPAUSE", 1 }, { "PLAY", 2 }, { "RPAUSE", 3 }, { "REC", 4 }, { "FF", 5 }, { "REW", 6 } };
        return states.at (name);
    }

    // The expected next states, written out as the recorder's operators read them.
    const char* const fullRow[7][6] = {
        //  Stop    Play      Pause     Rewind    Forward   Record
        { "STOP", "PLAY",   "STOP",   "STOP",   "STOP",   "REC" },
        { "STOP", "PLAY",   "PLAY",   "REW",    "FF",     "PPAUSE" },
        { "STOP", "PLAY",   "PPAUSE", "REW",    "FF",     "PLAY" },
        { "STOP", "RPAUSE", "REC",    "RPAUSE", "RPAUSE", "REC" },
        { "STOP", "REC",    "RPAUSE", "REC",    "REC",    "REC" },
        { "STOP", "PLAY",   "FF",     "FF",     "FF",     "FF" },
        { "STOP", "PLAY",   "REW",    "REW",    "REW",    "REW" },
    };

    // Same states, five keys. Play and Pause share key 1, so PLAY goes to PPAUSE and PPAUSE back
    // to PLAY. In REC the Record key (column 4) gives RPAUSE, while the full row's Record keeps
    // REC.
    const char* const compactRow[7][5] = {
        //  Stop    Play/Pause Rewind  Forward   Record
        { "STOP", "PLAY",   "STOP",   "STOP",   "REC" },
        { "STOP", "PLAY",   "REW",    "FF",     "PPAUSE" },
        { "STOP", "PPAUSE", "REW",    "FF",     "PLAY" },
        { "STOP", "RPAUSE", "RPAUSE", "RPAUSE", "REC" },
        { "STOP", "REC",    "REC",    "REC",    "RPAUSE" },
        { "STOP", "PLAY",   "FF",     "FF",     "FF" },
        { "STOP", "PLAY",   "REW",    "REW",    "REW" },
    };
}

TEST (TapeTransport, FullRowStepsEveryStateByItsTable)
{
    // 7 states by 6 buttons gives 42 checks, each tagged with the state's name and the button
    // index.
    for (int state = 0; state < 7; ++state)
        for (int button = 0; button < 6; ++button)
            EXPECT_EQ (tapetransport::applyTransportButton (state, button), stateOf (fullRow[state][button]))
                << stateNames[state] << ", button " << button;
}

TEST (TapeTransport, CompactRowStepsEveryStateByItsTable)
{
    for (int state = 0; state < 7; ++state)
        for (int key = 0; key < 5; ++key)
            EXPECT_EQ (tapetransport::applyTransportKey (state, key), stateOf (compactRow[state][key]))
                << stateNames[state] << ", key " << key;
}

TEST (TapeTransport, BothTablesFollowTheOneRuleSet)
{
    using namespace tapetransport;

    for (int s = 0; s < 7; ++s)
    {
        SCOPED_TRACE (stateNames[s]);
        // Stop must reach STOP (0) from every state in both rows.
        EXPECT_EQ (applyTransportButton (s, fullStop), 0);
        EXPECT_EQ (applyTransportKey (s, keyStop), 0);

        // Winding may only be entered from PPAUSE (1) or PLAY (2). For s = 1, fullRewind gives 6
        // and s != 6, so the left side is true. For s = 4 the result stays REC, so it is false.
        // For s = 6 the state already rewinds and is excluded by s != 6.
        const bool mayWind = s == 1 || s == 2;
        EXPECT_EQ (applyTransportButton (s, fullRewind) == 6 && s != 6, mayWind);
        EXPECT_EQ (applyTransportKey (s, keyForward) == 5 && s != 5, mayWind);

        // The tables bear this out for RPAUSE and REC: Play there returns the state unchanged in
        // both rows.
        if (isRecording (s))
        {
            EXPECT_EQ (applyTransportButton (s, fullPlay), s);     // Play does nothing while recording
            EXPECT_EQ (applyTransportKey (s, keyPlayPause), s);
        }
    }
}

TEST (TapeTransport, StatesOrButtonsOutOfRangeLeaveTheState)
{
    // Button 6 is one past the six full-row buttons and key 5 one past the five compact keys.
    // States 7 and -1 lie outside 0–6. In each case the input state comes back unchanged, even
    // when it is itself out of range.
    EXPECT_EQ (tapetransport::applyTransportButton (2, 6), 2);
    EXPECT_EQ (tapetransport::applyTransportButton (2, -1), 2);
    EXPECT_EQ (tapetransport::applyTransportKey (2, 5), 2);
    EXPECT_EQ (tapetransport::applyTransportKey (7, 0), 7);
    EXPECT_EQ (tapetransport::applyTransportKey (-1, 1), -1);
}

TEST (TapeTransport, LampsOfBothRowsByState)
{
    // Stop, Play, Pause, Rewind, Forward, Record; the compact row lacks Pause.
    const struct { int state; std::array<bool, 6> full; std::array<bool, 5> compact; } cases[] = {
        { 0, { 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 } },
        { 1, { 0, 1, 1, 0, 0, 0 }, { 0, 1, 0, 0, 0 } },
        { 2, { 0, 1, 0, 0, 0, 0 }, { 0, 1, 0, 0, 0 } },
        { 3, { 0, 0, 1, 0, 0, 1 }, { 0, 0, 0, 0, 1 } },
        { 4, { 0, 0, 0, 0, 0, 1 }, { 0, 0, 0, 0, 1 } },
        { 5, { 0, 0, 0, 0, 1, 0 }, { 0, 0, 0, 1, 0 } },
        { 6, { 0, 0, 0, 1, 0, 0 }, { 0, 0, 1, 0, 0 } },
    };

    // The Pause lamp lights in both paused states and Record in both recording ones. The compact
    // row has no Pause lamp, so PPAUSE lights only Play and RPAUSE only Record.
    for (const auto& c : cases)
    {
        EXPECT_EQ (tapetransport::fullLamps (c.state), c.full) << stateNames[c.state];
        EXPECT_EQ (tapetransport::keyLamps (c.state), c.compact) << stateNames[c.state];
        EXPECT_EQ (tapetransport::showsPausePicture (c.state), c.state == 1);
        EXPECT_EQ (tapetransport::showsRecordPausePicture (c.state), c.state == 3);
    }
}

TEST (TapeTransport, TimeTexts)
{
    // Below an hour the text is two spaces then MM:SS. From an hour on it is one space then
    // H:MM:SS with the hours unpadded: 3725 = 1 h 2 min 5 s gives " 1:02:05", and 360000 gives 100
    // hours. A negative count shows 00:00.
    const struct { int seconds; const char* elapsed; } elapsed[] = {
        { 0, "  00:00" }, { 59, "  00:59" }, { 61, "  01:01" }, { 3599, "  59:59" },
        { 3600, " 1:00:00" }, { 3725, " 1:02:05" }, { 35999, " 9:59:59" }, { 360000, " 100:00:00" }, { -5, "  00:00" } };

    for (const auto& c : elapsed)
        EXPECT_EQ (tapetransport::elapsedText (c.seconds), juce::String (c.elapsed)) << c.seconds;

    // A negative value -n shows DR: with n − 1, so -1 gives DR:0 and -2 gives DR:1, capped at 999
    // (both -1000 and -5000 show DR:999). Zero and positive values use the elapsed format.
    const struct { int remaining; const char* text; } remaining[] = {
        { -1, "  DR:0" }, { -2, "  DR:1" }, { -1000, "  DR:999" }, { -5000, "  DR:999" },
        { 0, "  00:00" }, { 200, "  03:20" }, { 3725, " 1:02:05" } };

    for (const auto& c : remaining)
        EXPECT_EQ (tapetransport::remainingText (c.remaining), juce::String (c.text)) << c.remaining;
}

TEST (TapeTransport, PositionRangeEnd)
{
    // Start plus length: 100 + 200 = 300, and 35999 + 35999 = 71998. A length of -1 from start 100
    // is expected to give 216000.
    EXPECT_EQ (tapetransport::positionRangeEnd (100, 200), 300);
    EXPECT_EQ (tapetransport::positionRangeEnd (100, -1), 216000);
    EXPECT_EQ (tapetransport::positionRangeEnd (0, 0), 0);         // the range stays as it was
    EXPECT_EQ (tapetransport::positionRangeEnd (35999, 35999), 71998);
}

TEST (TapeTransport, AnimationCyclesByState)
{
    // Each case starts stepAnimation from a counter and, after every call, checks the updated
    // counter and the returned phase. PLAY climbs 2, 4, 6 … 14 with phases 0, 0, 1, 1, 1, 2, 2,
    // then wraps to 0. REC starting at 14 wraps straight to 0.
    const struct { int state; int counter; std::vector<std::pair<int, int>> steps; } cases[] = {
        // PLAY and REC: slow forwards, the counter wraps above 15.
        { 2, 0, { { 2, 0 }, { 4, 0 }, { 6, 1 }, { 8, 1 }, { 10, 1 }, { 12, 2 }, { 14, 2 }, { 0, 0 }, { 2, 0 } } },
        { 4, 14, { { 0, 0 }, { 2, 0 } } },
        // FF: fast forwards, wrapping above 6.
        { 5, 0, { { 2, 0 }, { 4, 1 }, { 6, 2 }, { 0, 0 } } },
        // REW: backwards, from 0 or below to 7.
        { 6, 0, { { 7, 0 }, { 5, 2 }, { 3, 1 }, { 1, 0 }, { 7, 0 } } },
        // Paused or stopped: phase 0, the counter stays.
        { 0, 9, { { 9, 0 } } }, { 1, 9, { { 9, 0 } } }, { 3, 9, { { 9, 0 } } },
    };

    for (const auto& c : cases)
    {
        int counter = c.counter;

        // The counter is passed by reference and carried from call to call, so each expected pair
        // depends on the one before it.
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto phase = tapetransport::stepAnimation (c.state, counter);
            EXPECT_EQ (counter, c.steps[i].first) << stateNames[c.state] << " step " << i;
            EXPECT_EQ (phase, c.steps[i].second) << stateNames[c.state] << " step " << i;
        }
    }
}
