/*
 * Builds the solo bus, the "/config" node and the four DCA nodes from constant row tables.
 * addParams turns each table into children and stores each new parameter in the member the row
 * names, so a table fixes both child order and ids. Cconfig hands each stereo pair of strips its
 * link switch, so those strips must exist before it is built. A DCA change climbs to the root and
 * comes back down to the mix node of every strip assigned to that DCA.
 */
#include "GlobalNodes.h"

#include "ChannelIndex.h"
#include "model/node/ParamTable.h"
#include "model/strips/Strip.h"

#include <cassert>

using namespace ParamRows;

namespace
{
    // Option texts in option order: a source's index is its position here, so entries must not be
    // reordered or dropped.
    const char* const soloSources[15] =
    {
        "OFF", "LR", "LRPFL", "LRAFL", "AUX", "U1718", "Bus1", "Bus2", "Bus3", "Bus4",
        "Bus5", "Bus6", "Bus12", "Bus34", "Bus56"
    };

    const char* const soloModes[2] = { "PFL", "AFL" };

    // The third value is the parameter's own id; ids 5-8 and 12-14 are not built here.
    const IdParamRow<Csolo> soloRows[] =
    {
        { sendLevel ("level", 161),                                       0,  &Csolo::level },
        { option ("source", soloSources),                                 1,  &Csolo::source },
        { linear ("sourcetrim", -18.0f, 18.0f, 73, "%.1f", unitDb),       2,  &Csolo::sourcetrim },
        { option ("chmode", soloModes),                                   3,  &Csolo::chmode },
        { option ("busmode", soloModes),                                  4,  &Csolo::busmode },
        { linear ("dimatt", -40.0f, 0.0f, 41, "%f", unitDb),              9,  &Csolo::dimatt },
        { onOff ("dim"),                                                  10, &Csolo::dim },
        { onOff ("mono"),                                                 11, &Csolo::mono },
        { onOff ("mute"),                                                 15, &Csolo::mute },
        { onOff ("dimpfl"),                                               16, &Csolo::dimpfl }
    };

    const IdParamRow<Cconfig> linkConfigRows[] =
    {
        { onOff ("preamp"),   0, &Cconfig::linkPreamp },
        { onOff ("eq"),       1, &Cconfig::linkEq },
        { onOff ("dyn"),      2, &Cconfig::linkDyn },
        { onOff ("fdrmute"),  3, &Cconfig::linkFdrmute }
    };

    // Both automix switches carry id 1; views tell them apart by the pointer.
    const IdParamRow<Cconfig> automixEnableRows[] =
    {
        { onOff ("X"), 1, &Cconfig::amixenableX },
        { onOff ("Y"), 1, &Cconfig::amixenableY }
    };

    // The lock switches repeat the enable switches' names and id, and their node has the same
    // kind, so only the member pointer tells the four apart.
    const IdParamRow<Cconfig> automixLockRows[] =
    {
        { onOff ("X"), 1, &Cconfig::amixlockX },
        { onOff ("Y"), 1, &Cconfig::amixlockY }
    };

    const ParamRow<Cdca> dcaRows[] =
    {
        { onOff ("on"),                presentForAll, &Cdca::on },
        { faderLevel ("fader", 1024),  presentForAll, &Cdca::fader }
    };

    // Pair k is named pairNames[k]; inputs use all eight, buses only the first three, since
    // busCount / 2 is 3.
    const char* const pairNames[8] = { "1-2", "3-4", "5-6", "7-8", "9-10", "11-12", "13-14", "15-16" };
    const char* const muteGroupNames[Cconfig::muteGroupCount] = { "1", "2", "3", "4" };

    /** One switch per pair of strips first.. first + 2 x pairCount - 1; the switch's id and
        notification index are the pair's left ChannelIndex. */
    void addLinkSwitches (Cnode& node, Cchannel* const* channels, int32_t first, int32_t pairCount)
    {
        for (int32_t k = 0; k < pairCount; ++k)
        {
            // For the buses first is 21, so k = 1 gives left 23 and "3-4" links strips 23 and 24.
            const int32_t left = first + 2 * k;
            auto* linkSwitch = node.addChild (makeParam (onOff (pairNames[k]), left));
            linkSwitch->setNotifyCode (kindStereoLink, left, linkSwitch);

            // Both strips of the pair must already be built, because the two assignments below
            // write through these pointers.
            assert (channels[left] != nullptr && channels[left + 1] != nullptr);
            // Both strips hold the same switch, so either side sees one shared link state.
            channels[left]->link = linkSwitch;
            channels[left + 1]->link = linkSwitch;
        }
    }
}

//==============================================================================
Csolo::Csolo()
    : Cnode ("solo", kindSolo, 0)
{
    addParams (*this, *this, soloRows);
}

//==============================================================================
Cconfig::Cconfig (Cchannel* const* channels)
    : Cnode ("config", kindGroup, 0)
{
    assert (channels != nullptr);

    // Eight input switches with ids 0, 2, ... 14.
    addLinkSwitches (*add<Cnode> ("chlink", kindStereoLink, 0), channels,
                     ChannelIndex::firstInput, ChannelIndex::inputCount / 2);
    // Three bus switches with ids 21, 23 and 25.
    addLinkSwitches (*add<Cnode> ("buslink", kindStereoLink, 3), channels,
                     ChannelIndex::firstBus, ChannelIndex::busCount / 2);

    // The switches sit under "linkcfg" but are stored in this node's members, which
    // wireLinkConfigSwitches later reads.
    addParams (*add<Cnode> ("linkcfg", kindLinkConfig, 0), *this, linkConfigRows);

    solo = add<Csolo>();

    addParams (*add<Cnode> ("amixenable", kindAutomixEnable, 0), *this, automixEnableRows);
    addParams (*add<Cnode> ("amixlock", kindAutomixEnable, 0), *this, automixLockRows);

    auto* mute = add<Cnode> ("mute", kindMuteGroups, 0);

    for (int32_t g = 0; g < muteGroupCount; ++g)
    {
        muteGroups[g] = mute->addChild (makeParam (onOff (muteGroupNames[g]), g));
        muteGroups[g]->setNotifyCode (kindMuteGroups, g, muteGroups[g]);
    }
}

// Copies the four pointers into the shared linkConfigSwitches; a second call replaces the earlier
// ones.
void wireLinkConfigSwitches (Cconfig& config)
{
    linkConfigSwitches.preamp = config.linkPreamp;
    linkConfigSwitches.dyn = config.linkDyn;
    linkConfigSwitches.eq = config.linkEq;
    linkConfigSwitches.fdrmute = config.linkFdrmute;
}

//==============================================================================
Cdca::Cdca (int32_t dcaIndex)
    : Cnode (dcaIndex + 1, "%1d", kindDca, ChannelIndex::firstDca + dcaIndex), index (dcaIndex)
{
    // dcaIndex 2 gives id 34 and the node name "3".
    addParams (*this, dcaRows, id, id);
    config = add<Cchconfig> (id);
}

void Cdca::changed()
{
    Cnode* root = this;

    while (root->parent != nullptr)
        root = root->parent;

    // Only these four groups are scanned; "/lr" sits directly under the root and is never visited.
    for (auto* groupName : { "ch", "rtn", "bus", "fxsend" })
    {
        auto* group = root->find (groupName);

        for (auto* node = group != nullptr ? group->getFirstChild() : nullptr; node != nullptr;
             node = node->getNextSibling())
        {
            // The null check passes over children for which fromNode gives no strip.
            auto* strip = Cchannel::fromNode (node);

            // The strip's DCA value holds bit n for DCA n: with index 2, a value of 5 (binary 101)
            // has bit 2 set, so that strip's mix is told of the change.
            if (strip != nullptr && strip->grp->dca != nullptr && strip->mix != nullptr
                && ((strip->grp->dca->getIndex() >> index) & 1) != 0)
                strip->mix->changed();
        }
    }
}
