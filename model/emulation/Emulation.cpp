/*
 * Mirrors the mixer's own reactions onto the tree while no mixer is connected. emulateChange takes
 * each local change entry on the queue thread, recomputes the solo indicator, and hands link
 * switches, link sections and mirrored changes to the link code before applying mute groups.
 * ScopedEmulationPause switches it off, and its generation counter tells emulateChange to drop
 * every echo remembered before a pause.
 */
#include "Emulation.h"

#include "EmulationEchoes.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"

#include <atomic>

namespace
{
    std::atomic<int> pauseCount { 0 };
    // Raised by every pause and never lowered, so emulateChange notices a pause even after it has
    // ended.
    std::atomic<uint32_t> pauseGeneration { 0 };
    uint32_t seenPauseGeneration = 0;   // queue thread only

    Cparam* entryParam (const ChangeEntry& entry)
    {
        auto* node = static_cast<Cnode*> (entry.data);
        return node != nullptr && node->isParam() ? node->asParam() : nullptr;
    }

    /** The entry of "/-stat/solosw" that belongs to strip channelIndex 0-31. */
    int32_t soloEntryOf (int32_t channelIndex)
    {
        // Buses sit 18 entries further on, so strip 21 becomes entry 39, while strips below
        // firstBus keep their own number.
        return channelIndex < ChannelIndex::firstBus ? channelIndex : channelIndex + 18;
    }

    /** Mute group switched on: its members are muted. Switched off: its members come back on,
        except those that another group still holds muted. */
    void emulateMuteGroup (Croot& root, int32_t group)
    {
        if (root.prefs->hardmute->getIndex() != 0)
            return;

        const auto* const* groups = root.config->muteGroups;
        const bool groupOn = groups[group]->getIndex() != 0;

        int32_t otherGroupsOn = 0;

        // Bit g is set for each other group that is on; the group being handled is left out of the
        // mask.
        for (int32_t g = 0; g < Cconfig::muteGroupCount; ++g)
            if (g != group && groups[g]->getIndex() != 0)
                otherGroupsOn |= 1 << g;

        for (int32_t c = 0; c < ChannelIndex::mainStrip; ++c)
        {
            const int32_t membership = root.channels[c]->grp->mute->getIndex();

            if ((membership & (1 << group)) == 0)
                continue;

            // Example: a strip in groups 0 and 2 has membership 5; when group 0 goes off while
            // group 2 is on, 5 & 4 is not 0, so the strip stays muted.
            if (groupOn)
                root.channels[c]->mix->on->setIndex (0);
            else if ((membership & otherGroupsOn) == 0)
                root.channels[c]->mix->on->setIndex (1);
        }
    }
}

//==============================================================================
ScopedEmulationPause::ScopedEmulationPause()
{
    ++pauseCount;
    ++pauseGeneration;
}

ScopedEmulationPause::~ScopedEmulationPause()
{
    // Waiting before the count drops lets the queue thread handle what was posted under the pause
    // while isEmulationPaused is still true, so those entries are skipped.
    if (messageQueue != nullptr)
        messageQueue->waitUntilApplied (5000);

    --pauseCount;
}

bool isEmulationPaused()
{
    return pauseCount.load() > 0;
}

//==============================================================================
void updateSoloStatus()
{
    auto& stat = *mixerTree->stat;
    bool anyOn = false;

    for (int32_t c = 0; c < ChannelIndex::stripCount && ! anyOn; ++c)
        anyOn = stat.soloSwitches[soloEntryOf (c)]->getIndex() != 0;

    stat.solo->setIndex (anyOn ? 1 : 0);
}

void emulateSoloChange (const ChangeEntry& entry)
{
    auto& root = *mixerTree;
    const auto& stat = *root.stat;
    const auto& solo = *root.config->solo;
    const auto* param = entryParam (entry);
    const int32_t index = entry.index;

    // A mix change only matters for a strip whose solo switch is on while solo is active; the dim
    // attenuation only matters while dimpfl is on.
    const bool soloedStripChanged = entry.group == kindMix
                                    && stat.solo->getIndex() != 0
                                    && index < ChannelIndex::stripCount
                                    && stat.soloSwitches[soloEntryOf (index)]->getIndex() != 0;

    const bool dimChanged = param == solo.dimpfl
                            || (param == solo.dimatt && solo.dimpfl->getIndex() != 0);

    if (param == stat.solo || param == stat.keysolo
        || entry.group == kindSolo || entry.group == kindSoloSwitches
        || soloedStripChanged || dimChanged)
        updateSoloStatus();
}

void emulateChange (const ChangeEntry& entry)
{
    if (isEmulationPaused() || entry.kind != changeLocal || mixerTree == nullptr)
        return;

    auto* param = entryParam (entry);

    // Values the emulation gave before a pause may have been changed under it unseen; and once
    // nothing waits behind this entry, no other change of ours can still be on its way.
    if (const auto generation = pauseGeneration.load(); generation != seenPauseGeneration)
    {
        // After a pause every remembered value is dropped, this entry's included.
        seenPauseGeneration = generation;
        emulationEchoes::forgetAllBut (nullptr);
    }
    else if (messageQueue == nullptr || ! messageQueue->hasEntries())
    {
        // The entry's own remembered value survives so that isEcho below can still recognise it.
        emulationEchoes::forgetAllBut (param);
    }

    // Runs before the parameter check, so an entry without a parameter can still update the solo
    // indicator.
    emulateSoloChange (entry);

    if (param == nullptr)
        return;

    auto& root = *mixerTree;
    const int32_t group = entry.group;
    const int32_t index = entry.index;

    if (group == kindStereoLink)
    {
        // Only the strip's own link switch counts; any other parameter of this group is ignored.
        if (index < ChannelIndex::stripCount && root.channels[index]->link == param)
            emulateLinkSwitch (index);
    }
    else if (group == kindLinkConfig)
    {
        // Only a switch of the linkcfg node (the parent of linkPreamp) counts, and its id is the
        // section number.
        if (param->parent == root.config->linkPreamp->parent)
            emulateLinkSection (param->id, param->getIndex() != 0);
    }

    // A change the emulation made itself has already reached every linked relative.
    if (! emulationEchoes::isEcho (*param))
        emulateLinkedChange (group, index, *param);

    // Only the group's own switch, compared by pointer, triggers the mute-group emulation.
    if (group == kindMuteGroups && index < Cconfig::muteGroupCount && root.config->muteGroups[index] == param)
        emulateMuteGroup (root, index);
}
