/*
 * Carries out the stereo-link part of the offline emulation. Inputs pair as even-odd neighbours
 * and buses as 21-22 onward, and a pair counts as linked by its strip's link switch. A change
 * under a linked strip reaches the partner's parameter at the same path when its kind follows the
 * link. Link switches and linkcfg sections copy strips or sections from left to right, and
 * headamps are found through each input's source and the model class, all set through
 * emulationEchoes so the returning entries are not mirrored back.
 */
#include "Emulation.h"

#include "EmulationEchoes.h"
#include "model/mixer/MixerTree.h"

#include <cassert>
#include <cstring>
#include <iterator>

using emulationEchoes::setMirrored;
using emulationEchoes::copyMirrored;

namespace
{
    // Bus c's solo switch is entry c + 18, so bus 21's is entry 39.
    constexpr int32_t soloEntryFirstBus = 39;

    bool isInput (int32_t c)    { return c >= ChannelIndex::firstInput && c < ChannelIndex::firstInput + ChannelIndex::inputCount; }
    bool isBus (int32_t c)      { return c >= ChannelIndex::firstBus && c < ChannelIndex::firstBus + ChannelIndex::busCount; }

    /** Inputs pair as 0-1 .. 14-15, buses as 21-22, 23-24, 25-26. */
    int32_t partnerOf (int32_t c)
    {
        // Buses are shifted by one before the flip so that 21 pairs with 22: ((21 - 1) ^ 1) + 1 =
        // 22, and 22 gives back 21.
        return isInput (c) ? (c ^ 1) : (((c - 1) ^ 1) + 1);
    }

    int32_t leftOf (int32_t c)
    {
        return isInput (c) ? (c & ~1) : (((c - 1) & ~1) + 1);
    }

    /** True when c is an input or bus whose pair's link switch is on. */
    bool isLinked (int32_t c)
    {
        if (! isInput (c) && ! isBus (c))
            return false;

        const auto* link = mixerTree->channels[c]->link;
        return link != nullptr && link->getIndex() != 0;
    }

    bool isOn (const Cparam* sw)
    {
        return sw != nullptr && sw->getIndex() != 0;
    }

    bool isInside (const Cnode& node, const Cnode& ancestor)
    {
        for (auto* n = node.parent; n != nullptr; n = n->parent)
            if (n == &ancestor)
                return true;

        return false;
    }

    /** True when a change under a strip node of this kind reaches the linked partner: some
        kinds always do, the sections only while their "/config/linkcfg" switch is on. */
    bool followsLink (int32_t group)
    {
        const auto& cfg = *mixerTree->config;

        switch (group)
        {
            case kindStripConfig:
            case kindSend:
            case kindAutomix:
                return true;

            case kindPreamp:
                return isOn (cfg.linkPreamp);

            case kindGate:
            case kindDynamics:
            case kindInsert:
                return isOn (cfg.linkDyn);

            case kindParametricEq:
            case kindEqBand:
            case kindGraphicEq:
                return isOn (cfg.linkEq);

            case kindMix:
                return isOn (cfg.linkFdrmute);

            default:
                return false;
        }
    }

    Cheadamp* headampOfInput (int32_t input)
    {
        const auto* insrc = mixerTree->channels[input]->config->insrc;
        // The input's source index becomes a headamp number for the current model class; -1 means
        // no headamp feeds it.
        const int32_t h = mapHeadampIndex (insrc->getIndex(), currentModelClass.load());
        return h >= 0 ? mixerTree->headamps[h] : nullptr;
    }

    /** Headamps 17-24 have no phantom power switch: only a headamp that has one takes one. */
    void copyHeadampValue (const Cparam* from, Cparam* to)
    {
        if (from != nullptr && to != nullptr)
            setMirrored (*to, from->getIndex());
    }

    /** The right input's headamp takes the left one's gain and phantom power. Both gain
        ranges start at -12 dB in 0.5 dB steps, so an index means the same level on each. */
    void copyHeadamp (int32_t left, int32_t right)
    {
        const auto* from = headampOfInput (left);
        auto* to = headampOfInput (right);

        if (from == nullptr || to == nullptr)
            return;

        copyHeadampValue (from->gain, to->gain);
        copyHeadampValue (from->phantom, to->phantom);
    }

    void copySendLevels (const Cchsend& from, Cchsend& to)
    {
        setMirrored (*to.level, from.level->getIndex());
        setMirrored (*to.tap, from.tap->getIndex());
        setMirrored (*to.grpon, from.grpon->getIndex());
    }

    /** Sends s and s ^ 1 feed a bus pair; while that pair is linked they share their level,
        tap and group switch. */
    void followLinkedBusSend (Cchmix& mix, int32_t s)
    {
        // s is the bus offset, so bus pairs start at even s and s ^ 1 is the pair's other send; an
        // odd s copies onto s - 1.
        if (s < ChannelIndex::busCount && isLinked (ChannelIndex::firstBus + s))
            copySendLevels (*mix.sends[s], *mix.sends[s ^ 1]);
    }

    /** What each "/config/linkcfg" section copies, by switch id. */
    using SectionOf = Cnode* (*) (const Cchannel&);

    struct LinkSectionRow
    {
        SectionOf first;
        SectionOf second;
    };

    // Rows follow the linkcfg switch order; the preamp row has no second section, which
    // copySection skips.
    const LinkSectionRow linkSectionRows[] =
    {
        { [] (const Cchannel& s) -> Cnode* { return s.preamp; }, [] (const Cchannel&) -> Cnode* { return nullptr; } },
        { [] (const Cchannel& s) -> Cnode* { return s.eq; },     [] (const Cchannel& s) -> Cnode* { return s.geq; } },
        { [] (const Cchannel& s) -> Cnode* { return s.gate; },   [] (const Cchannel& s) -> Cnode* { return s.dyn; } },
        { [] (const Cchannel& s) -> Cnode* { return s.mix; },    [] (const Cchannel& s) -> Cnode* { return s.grp; } }
    };

    void copySection (SectionOf section, const Cchannel& left, Cchannel& right)
    {
        const auto* from = section (left);
        auto* to = section (right);

        if (from != nullptr && to != nullptr)
            copyMirrored (*to, *from);
    }

    const int32_t pairLefts[] = { 0, 2, 4, 6, 8, 10, 12, 14, 21, 23, 25 };   // inputs first, then buses
}

//==============================================================================
int32_t mapHeadampIndex (int32_t source, int32_t modelClass)
{
    if (source < 0 || source >= 16)
        return -1;

    // Sources come in blocks of four. Class 3: 0-3 map to themselves, 4-11 to headamps 16-23,
    // 12-15 to none. Class 2: 0-7 to themselves, 8-15 to 16-23. Any other class maps one to one.
    const int32_t block = source / 4;

    switch (modelClass)
    {
        case 3:  return block == 0 ? source : (block < 3 ? source + 12 : -1);
        case 2:  return block < 2 ? source : source + 8;
        default: return source;
    }
}

//==============================================================================
void emulateLinkSwitch (int32_t c)
{
    assert (isInput (c) || isBus (c));

    // Where the assert is compiled out, a strip that is neither input nor bus returns here.
    if (! isInput (c) && ! isBus (c))
        return;

    const int32_t left = leftOf (c);

    if (isLinked (left))
    {
        emulateLinkPair (left);

        // Joins the solo switches: if either is on, the other is switched on; both off stay off.
        auto* const* switches = mixerTree->stat->soloSwitches;
        auto* leftSolo = switches[isInput (left) ? left : left + 18];
        auto* rightSolo = switches[isInput (left) ? left + 1 : left + 19];

        if (isOn (leftSolo))
            setMirrored (*rightSolo, 1);

        if (isOn (rightSolo))
            setMirrored (*leftSolo, 1);
    }

    // Runs whether the pair was linked or unlinked.
    updateSoloStatus();
}

void emulateLinkPair (int32_t left)
{
    auto& root = *mixerTree;
    const int32_t right = partnerOf (left);
    auto& l = *root.channels[left];
    auto& r = *root.channels[right];

    // Copies the whole strip; copyMirrored leaves out not-linked parameters and sections whose
    // linkcfg switch is off.
    copyMirrored (r, l);

    if (isInput (left) && isOn (root.config->linkPreamp))
        copyHeadamp (left, right);

    l.mix->pan->setDisplayValue (-100.0f);
    r.mix->pan->setDisplayValue (100.0f);

    if (isInput (left))
    {
        // For an input pair only the even sends, the left send of each bus pair, are panned: hard
        // left on the left strip, hard right on the right one.
        for (int32_t s = 0; s < ChannelIndex::busCount; s += 2)
        {
            l.mix->sends[s]->pan->setDisplayValue (-100.0f);
            r.mix->sends[s]->pan->setDisplayValue (100.0f);
        }
    }
    else
    {
        // s is the left bus's send number, and each input's send s is copied onto its send s + 1.
        const int32_t s = left - ChannelIndex::firstBus;

        for (int32_t input = 0; input < ChannelIndex::inputCount; ++input)
            copySendLevels (*root.channels[input]->mix->sends[s], *root.channels[input]->mix->sends[s + 1]);
    }
}

void emulateLinkSection (int32_t section, bool on)
{
    // Switching a section off copies nothing, and an unknown section id does the same.
    if (! on || section < 0 || section >= (int32_t) std::size (linkSectionRows))
        return;

    const auto& row = linkSectionRows[section];

    for (const int32_t left : pairLefts)
    {
        if (! isLinked (left))
            continue;

        const auto& l = *mixerTree->channels[left];
        auto& r = *mixerTree->channels[partnerOf (left)];

        copySection (row.first, l, r);
        copySection (row.second, l, r);

        // The preamp section also carries each linked input pair's headamp gain and phantom power.
        if (section == 0 && isInput (left))
            copyHeadamp (left, partnerOf (left));
    }
}

//==============================================================================
void emulateLinkedChange (int32_t group, int32_t index, Cparam& param)
{
    auto& root = *mixerTree;

    if (group == kindSoloSwitches)
    {
        // The switch's id is its solo entry; the guard below checks that the parameter really is
        // that entry.
        const int32_t e = param.id;

        if (e < 0 || e >= Cstate::soloSwitchCount || root.stat->soloSwitches[e] != &param)
            return;

        // Bus entries start at 39 and belong to bus e - 18, and the partner flips the offset from
        // 39: entry 40 (bus 22) pairs with 39 (bus 21).
        if (e < ChannelIndex::inputCount && isLinked (e))
            setMirrored (*root.stat->soloSwitches[e ^ 1], param.getIndex());
        else if (e >= soloEntryFirstBus && e < soloEntryFirstBus + ChannelIndex::busCount && isLinked (e - 18))
            setMirrored (*root.stat->soloSwitches[soloEntryFirstBus + ((e - soloEntryFirstBus) ^ 1)], param.getIndex());

        return;
    }

    if (group == kindHeadamp)
    {
        // index is one-based here, so headamp h arrives as h + 1; nothing follows while the preamp
        // section is unlinked.
        if (index < 1 || index > 24 || param.parent != root.headamps[index - 1] || ! isOn (root.config->linkPreamp))
            return;

        const auto& from = *root.headamps[index - 1];

        // Every linked input fed by this headamp passes the changed value to the headamp of its
        // partner input.
        for (int32_t c = 0; c < ChannelIndex::inputCount; ++c)
        {
            if (! isLinked (c) || headampOfInput (c) != &from)
                continue;

            // The changed parameter, compared by pointer with the gain, picks the partner's gain
            // or phantom.
            if (auto* to = headampOfInput (partnerOf (c)))
                copyHeadampValue (&param, &param == from.gain ? to->gain : to->phantom);
        }

        return;
    }

    // From here on the entry must name a strip, and the parameter must lie under that strip's
    // node.
    if (index >= ChannelIndex::stripCount || ! isInside (param, *root.channels[index]))
        return;

    auto& strip = *root.channels[index];
    auto* send = group == kindSend && param.parent->kind == kindSend ? static_cast<Cchsend*> (param.parent) : nullptr;

    // A send to a linked bus pair follows that pair even when the strip itself is unlinked.
    if (send != nullptr)
        followLinkedBusSend (*strip.mix, send->sendNumber);

    if (! isLinked (index) || param.notLinked != 0 || ! followsLink (group))
        return;

    auto& partner = *root.channels[partnerOf (index)];
    // The path below the strip, past its separator, names the twin under the partner strip.
    const char* below = param.path + strip.pathLength + 1;
    auto* twin = partner.findPath (below, (int32_t) std::strlen (below));

    if (twin == nullptr || ! twin->isParam())
        return;

    setMirrored (*twin->asParam(), param.getIndex());

    // The partner's own change is not mirrored again, so its bus-pair twin follows here.
    if (send != nullptr)
        followLinkedBusSend (*partner.mix, send->sendNumber);
}
