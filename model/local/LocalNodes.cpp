/*
 * Creates the parameters of the local view-state nodes from constant row tables. Each constructor
 * hands its table to addParams, which makes the children on the node and stores each new parameter
 * in the member its row names; rows with a count fill that many elements of an array member. Rows
 * are added in table order, so a table's order is the node's child order. Rows that repeat a name,
 * as recalscope, automix and autolgo do, place same-named children at chosen points and fill their
 * arrays in pieces.
 */
#include "LocalNodes.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    // Thirty-two texts, one per selidx value: index 0 is "Ch01" and index 31 is "LR".
    const char* const channelTexts[32] = {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Aux", "Fx1", "Fx2", "Fx3", "Fx4",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4", "LR"
    };

    const char* const combinatorBands[5] = { "low", "lomid", "mid", "himid", "high" };

    // Thirteen visibility choices; rtaRows starts the visibility at 7, which is "55%".
    const char* const visibilityTexts[13] = {
        "OFF", "25%", "30%", "35%", "40%", "45%", "50%", "55%", "60%", "65%", "70%", "75%", "80%"
    };

    const char* const prePost[2] = { "PRE", "POST" };
    const char* const barOrSpectrum[2] = { "BAR", "SPEC" };

    using C = Cchannode;

    // If the 121 cheqgain steps are spread evenly over -15 to +15 dB they are 0.25 dB apart, so
    // start step 60 is 0 dB. cheqgain and pastescope each fill all six array elements.
    const IdParamRow<Cchannode> chanRows[] =
    {
        { startAt (option ("selidx", channelTexts), 0),                              100, &C::selidx },
        { integer ("eqband", 0, 5),                                                  0,   &C::eqband },
        { startAt (linear ("cheqgain", -15.0f, 15.0f, 121, "%+5.2f", unitDb), 60),   0,   elements<&C::cheqgain>, 6, countingIds },
        { integer ("pastescope", 0, 1),                                              0,   elements<&C::pastescope>, 6, countingIds }
    };

    using R = Croutnode;

    // recalscope is split over two rows. Element 0 has its own row with a start of 1, and the next
    // row fills elements 1-5 with countingIds, so only the first flag starts differently. Each of
    // the four taps takes a value 0-15.
    const IdParamRow<Croutnode> routingRows[] =
    {
        { startAt (integer ("intap", 0, 15), 12),     0, &R::intap },
        { startAt (integer ("usbtap", 0, 15), 14),    0, &R::usbtap },
        { startAt (integer ("maintap", 0, 15), 13),   0, &R::maintap },
        { startAt (integer ("phontap", 0, 15), 15),   0, &R::phontap },
        { startAt (integer ("recalscope", 0, 1), 1),  0, elements<&R::recalscope, 0> },
        { integer ("recalscope", 0, 1),               1, elements<&R::recalscope, 1>, 5, countingIds },
        { integer ("routtapsel", 0, 11),              0, &R::routtapsel }
    };

    // One row fills all Cscenenode::scopeCount scope elements, each started at 1; number stays
    // within 1-64.
    const IdParamRow<Cscenenode> sceneRows[] =
    {
        { integer ("number", 1, 64),              0, &Cscenenode::number },
        { startAt (integer ("scope", 0, 1), 1),   0, elements<&Cscenenode::scope>, Cscenenode::scopeCount }
    };

    using G = Cgroupnode;

    // The ring alternates the automix switches with their lock flags.
    const IdParamRow<Cgroupnode> groupRows[] =
    {
        { integer ("mutegrp", 0, 1), 0, elements<&G::mutegrp>, 4 },
        { integer ("automix", 0, 1), 0, elements<&G::automix, 0> },
        { integer ("autolgo", 0, 1), 0, elements<&G::autolgo, 0> },
        { integer ("automix", 0, 1), 0, elements<&G::automix, 1> },
        { integer ("autolgo", 0, 1), 0, elements<&G::autolgo, 1> }
    };

    using F = Cfxnode;

    // fxcombisel picks one of the five combinatorBands and starts at "low". The two meter rows
    // allow 0-21 and 0-31.
    const IdParamRow<Cfxnode> effectRows[] =
    {
        { integer ("fxlayer", 0, 3),                               0, &F::fxlayer },
        { integer ("fxbtn", 0, 1),                                 0, elements<&F::fxbtn>, 8 },
        { startAt (option ("fxcombisel", combinatorBands), 0),     0, &F::fxcombisel },
        { integer ("fxfaircomp_vu", 0, 21),                        0, &F::fxfaircompVu },
        { integer ("fxulticomp_vu", 0, 31),                        0, &F::fxulticompVu },
        { integer ("fxAB", 0, 1),                                  0, &F::fxAB }
    };

    using A = Crtasetup;

    // With 11 steps spread evenly, gain covers 0-60 dB in 6 dB steps and gain30 covers 0-30 dB in
    // 3 dB steps. source is the one row whose range starts at -1.
    const IdParamRow<Crtasetup> rtaRows[] =
    {
        { startAt (option ("visibility", visibilityTexts), 7),     0, &A::visibility },
        { linear ("gain", 0.0f, 60.0f, 11, "%.0f", unitDb),        0, &A::gain },
        { startAt (onOff ("autogain"), 1),                         0, &A::autogain },
        { integer ("source", -1, 33),                              0, &A::source },
        { option ("pos", prePost),                                 0, &A::pos },
        { option ("mode", barOrSpectrum),                          0, &A::mode },
        { integer ("oneq", 0, 1),                                  0, &A::oneq },
        { onOff ("preeq"),                                         0, &A::preeq },
        { option ("modeeq", barOrSpectrum),                        0, &A::modeeq },
        { integer ("srceq", 0, 195),                               0, &A::srceq },
        { integer ("soloprio", 0, 195),                            0, &A::soloprio },
        { integer ("rtaongeq", 0, 1),                              0, &A::rtaongeq },
        { option ("modegeq", barOrSpectrum),                       0, &A::modegeq },
        { onOff ("geqpost"),                                       0, &A::geqpost },
        { onOff ("range"),                                         0, &A::range },
        { linear ("gain30", 0.0f, 30.0f, 11, "%.0f", unitDb),      0, &A::gain30 }
    };
}

//==============================================================================
Cchannode::Cchannode()
    : Cnode ("chan", kindLocal, 0)
{
    addParams (*this, *this, chanRows);
}

Croutnode::Croutnode()
    : Cnode ("routing", kindLocal, 0)
{
    addParams (*this, *this, routingRows);
}

Cscenenode::Cscenenode()
    : Cnode ("scenes", kindLocal, 0)
{
    addParams (*this, *this, sceneRows);
}

Cgroupnode::Cgroupnode()
    : Cnode ("groups", kindLocal, 0)
{
    addParams (*this, *this, groupRows);
}

// Every slot builds from the same effectRows. Only the node id, slot, tells the four Cfxnode
// apart.
Cfxnode::Cfxnode (int32_t slot)
    : Cnode ("effects", kindLocal, slot)
{
    addParams (*this, *this, effectRows);
}

Crtasetup::Crtasetup()
    : Cnode ("rta", kindLocal, 0)
{
    addParams (*this, *this, rtaRows);
}
