#include "StripMix.h"

#include "Strip.h"
#include "StripTexts.h"
#include "model/node/ParamTable.h"

#include <cassert>

using namespace ParamRows;

namespace
{
    constexpr Presence toBuses = presentFor (0, 5);
    constexpr Presence toFxSends = presentFor (6, 9);
    constexpr Presence stripMixOddSends = presentFor (0, 0) | presentFor (2, 2) | presentFor (4, 4);

    // Keyed by send number, not by strip.
    const ParamRow<Cchsend> stripMixSendRows[] =
    {
        { sendLevel ("level", 161),                                       presentForAll, &Cchsend::level },
        { onOff ("grpon"),                                                presentForAll, &Cchsend::grpon },
        { option ("tap", StripTexts::sendTaps),                           toBuses,       &Cchsend::tap },
        { option ("tap", StripTexts::sendTaps, 5),                        toFxSends,     &Cchsend::tap },
        { unlinked (linear ("pan", -100.0f, 100.0f, 101, "%+f", unitNone)), stripMixOddSends,    &Cchsend::pan }
    };

    const ParamRow<Cchmix> mixRows[] =
    {
        { onOff ("on"),                                                   presentForAll,       &Cchmix::on },
        { faderLevel ("fader", 1024),                                     presentForAll,       &Cchmix::fader },
        { onOff ("lr"),                                                   presentFor (0, 26),  &Cchmix::lr },
        { unlinked (linear ("pan", -100.0f, 100.0f, 101, "%+f", unitNone)), presentFor (0, 26), &Cchmix::pan },
        { linear ("pan", -100.0f, 100.0f, 101, "%+f", unitNone),          presentFor (31, 31), &Cchmix::pan }
    };

    const ParamRow<Cgrpmap> stripMixGroupRows[] =
    {
        { formattedInteger ("dca", 15, "%%%04b"),                         presentFor (0, 30), &Cgrpmap::dca },
        { formattedInteger ("mute", 15, "%%%04b"),                        presentFor (0, 30), &Cgrpmap::mute }
    };

    Cparam* findParam (Cnode* root, const char* path)
    {
        auto* node = root->find (path);
        return node != nullptr ? node->asParam() : nullptr;
    }

    Cnode* topOf (Cnode* node)
    {
        while (node->parent != nullptr)
            node = node->parent;

        return node;
    }
}

//==============================================================================
Cchsend::Cchsend (int32_t channelIndex, int32_t number)
    : Cnode (number + 1, "%02d", kindSend, channelIndex), sendNumber (number)
{
    addParams (*this, stripMixSendRows, sendNumber, channelIndex);
}

//==============================================================================
Cchmix::Cchmix (int32_t channelIndex, int32_t count)
    : Cnode ("mix", kindMix, channelIndex), sendCount (count)
{
    assert (sendCount == 0 || sendCount == maxSends);
    addParams (*this, mixRows, channelIndex, channelIndex);

    for (int32_t s = 0; s < sendCount; ++s)
    {
        sends[s] = add<Cchsend> (channelIndex, s);

        // Sends 2, 4, ... (odd s) share the pan of the send before them; 8 and 10 find null there.
        if (s % 2 == 1)
            sends[s]->pan = sends[s - 1]->pan;
    }

    // Last, since setting a value runs changed(), which visits the sends.
    if (pan != nullptr)
        pan->setDisplayValue (0.0f);
}

void Cchmix::changed()
{
    for (int32_t s = 0; s < sendCount; ++s)
        sends[s]->changed();
}

//==============================================================================
Cgrpmap::Cgrpmap (int32_t channelIndex)
    : Cnode ("grp", kindMix, channelIndex)
{
    addParams (*this, stripMixGroupRows, channelIndex, channelIndex);
}

void Cgrpmap::changed()
{
    if (auto* strip = Cchannel::fromNode (parent))
        if (strip->mix != nullptr)
            strip->mix->changed();

    // The solo and mute indicators of every view depend on the memberships; posting their
    // sources again makes the views recompute them. Missing nodes (a partial tree) are skipped.
    auto* root = topOf (this);

    if (auto* solo = findParam (root, "-stat/solo"))
        if (solo->getIndex() != 0)
            solo->notifyChanged();

    auto* hardmute = findParam (root, "-prefs/hardmute");
    auto* dcamute = findParam (root, "-prefs/dcamute");

    if (hardmute != nullptr
        && (hardmute->getIndex() != 0 || (dcamute != nullptr && dcamute->getIndex() != 0)))
        hardmute->notifyChanged();
}
