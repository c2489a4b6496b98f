/*
 * Builds the local nodes for the channel view, routing, scenes, groups, effects and the RTA, each
 * from a constant LocalParamRow table. Each constructor expands its table with addParamRows, which
 * returns the new parameters in ring order. A ParamCursor then hands them to the members in that
 * same order. The closing assert checks that the members took exactly as many parameters as the
 * table produced, so a row added to a table needs a matching take at the same position.
 */
#include "LocalNodes.h"

#include "LocalRows.h"

#include <cassert>

namespace
{
    const char* const channelTexts[32] = {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Aux", "Fx1", "Fx2", "Fx3", "Fx4",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4", "LR"
    };

    const char* const combinatorBands[5] = { "low", "lomid", "mid", "himid", "high" };

    const char* const visibilityTexts[13] = {
        "OFF", "25%", "30%", "35%", "40%", "45%", "50%", "55%", "60%", "65%", "70%", "75%", "80%"
    };

    const char* const prePost[2] = { "PRE", "POST" };
    const char* const barOrSpectrum[2] = { "BAR", "SPEC" };

    // selidx carries id 100 and starts at Ch01. The six cheqgain and six pastescope entries get
    // ids 0 to 5, and each gain starts at position 60, the middle of its 121 positions.
    const LocalParamRow chanRows[] = {
        optionRow ("selidx", 32, channelTexts).withId (100).startAt (0),
        integerRow ("eqband", 0, 5),
        linearRow ("cheqgain", -15.0f, 15.0f, 121, "%+5.2f", unitDb).times (6).countingIds (0).startAt (60),
        integerRow ("pastescope", 0, 1).times (6).countingIds (0)
    };

    // recalscope comes as six parameters: the first has id 0 and starts at 1, and the next five
    // get ids 1 to 5 with no start value. The constructor takes all six into one array.
    const LocalParamRow routingRows[] = {
        integerRow ("intap", 0, 15).startAt (12),
        integerRow ("usbtap", 0, 15).startAt (14),
        integerRow ("maintap", 0, 15).startAt (13),
        integerRow ("phontap", 0, 15).startAt (15),
        integerRow ("recalscope", 0, 1).startAt (1),
        integerRow ("recalscope", 0, 1).times (5).countingIds (1),
        integerRow ("routtapsel", 0, 11)
    };

    const LocalParamRow sceneRows[] = {
        integerRow ("number", 1, 64),
        integerRow ("scope", 0, 1).times (Cscenenode::scopeCount).startAt (1)
    };

    const LocalParamRow groupRows[] = {
        integerRow ("mutegrp", 0, 1).times (4),
        integerRow ("automix", 0, 1),
        integerRow ("autolgo", 0, 1),
        integerRow ("automix", 0, 1),
        integerRow ("autolgo", 0, 1)
    };

    const LocalParamRow effectRows[] = {
        integerRow ("fxlayer", 0, 3),
        integerRow ("fxbtn", 0, 1).times (8),
        optionRow ("fxcombisel", 5, combinatorBands).startAt (0),
        integerRow ("fxfaircomp_vu", 0, 21),
        integerRow ("fxulticomp_vu", 0, 31),
        integerRow ("fxAB", 0, 1)
    };

    // visibility starts at index 7, which reads 55%, and autogain starts at 1, the ON text.
    const LocalParamRow rtaRows[] = {
        optionRow ("visibility", 13, visibilityTexts).startAt (7),
        linearRow ("gain", 0.0f, 60.0f, 11, "%.0f", unitDb),
        optionRow ("autogain", 2, localOffOn).startAt (1),
        integerRow ("source", -1, 33),
        optionRow ("pos", 2, prePost),
        optionRow ("mode", 2, barOrSpectrum),
        integerRow ("oneq", 0, 1),
        optionRow ("preeq", 2, localOffOn),
        optionRow ("modeeq", 2, barOrSpectrum),
        integerRow ("srceq", 0, 195),
        integerRow ("soloprio", 0, 195),
        integerRow ("rtaongeq", 0, 1),
        optionRow ("modegeq", 2, barOrSpectrum),
        optionRow ("geqpost", 2, localOffOn),
        optionRow ("range", 2, localOffOn),
        linearRow ("gain30", 0.0f, 30.0f, 11, "%.0f", unitDb)
    };
}

//==============================================================================
Cchannode::Cchannode()
    : Cnode ("chan", kindLocal, 0)
{
    const auto built = addParamRows (*this, chanRows);
    ParamCursor cursor (built);
    selidx = cursor.take();
    eqband = cursor.take();
    cursor.take (cheqgain);
    cursor.take (pastescope);
    assert (cursor.atEnd());
}

Croutnode::Croutnode()
    : Cnode ("routing", kindLocal, 0)
{
    const auto built = addParamRows (*this, routingRows);
    ParamCursor cursor (built);
    intap = cursor.take();
    usbtap = cursor.take();
    maintap = cursor.take();
    phontap = cursor.take();
    // Takes as many parameters as recalscope holds; that size must match the six recalscope rows
    // for routtapsel to receive its own parameter.
    cursor.take (recalscope);
    routtapsel = cursor.take();
    assert (cursor.atEnd());
}

Cscenenode::Cscenenode()
    : Cnode ("scenes", kindLocal, 0)
{
    const auto built = addParamRows (*this, sceneRows);
    ParamCursor cursor (built);
    number = cursor.take();
    cursor.take (scope);
    assert (cursor.atEnd());
}

Cgroupnode::Cgroupnode()
    : Cnode ("groups", kindLocal, 0)
{
    const auto built = addParamRows (*this, groupRows);
    ParamCursor cursor (built);
    // mutegrp takes the four mute group switches, which come before the automix pairs.
    cursor.take (mutegrp);

    // The ring alternates the automix switches with their lock flags.
    for (int i = 0; i < 2; ++i)
    {
        automix[i] = cursor.take();
        autolgo[i] = cursor.take();
    }

    assert (cursor.atEnd());
}

// slot becomes the node's id; Clocal builds four of these, with slots 0 to 3, all from the same
// table.
Cfxnode::Cfxnode (int32_t slot)
    : Cnode ("effects", kindLocal, slot)
{
    const auto built = addParamRows (*this, effectRows);
    ParamCursor cursor (built);
    fxlayer = cursor.take();
    cursor.take (fxbtn);
    fxcombisel = cursor.take();
    fxfaircompVu = cursor.take();
    fxulticompVu = cursor.take();
    fxAB = cursor.take();
    assert (cursor.atEnd());
}

Crtasetup::Crtasetup()
    : Cnode ("rta", kindLocal, 0)
{
    const auto built = addParamRows (*this, rtaRows);
    ParamCursor cursor (built);

    // The list must follow rtaRows row by row, sixteen entries each, because the cursor pairs them
    // purely by position.
    for (auto* member : { &visibility, &gain, &autogain, &source, &pos, &mode, &oneq, &preeq,
                          &modeeq, &srceq, &soloprio, &rtaongeq, &modegeq, &geqpost, &range, &gain30 })
        *member = cursor.take();

    assert (cursor.atEnd());
}
