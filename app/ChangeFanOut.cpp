/*
 * Routes each change entry to the views through one fixed table. dispatch walks fanOutRows in
 * order and, for each row, skips it while its tool window is closed or its filter rejects the
 * entry, then calls the row's delivery function. The filters pick local entries by group and, in
 * some cases, by the exact parameter in the entry's data. Each delivery fetches its view, either
 * from the main content or from a holder, passes the entry on, and returns the view, or null when
 * the view does not exist. An observer, if one is set, hears of every view that was reached.
 */
#include "ChangeFanOut.h"

#include "MainContentComponent.h"
#include "ShellHolders.h"

#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"
#include "model/node/NodeKinds.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

namespace
{
    // isMeterBank needs both this group and the bank in the index, so bank 1 reaches only the main
    // meter and bank 8 only the DCA section.
    constexpr uint8_t meterGroup = 1;   // 'M' entries: group 1, the bank in the index

    bool isLocalChange (const ChangeEntry& e)        { return e.kind == changeLocal; }
    bool isMeterBank (const ChangeEntry& e, int bank) { return e.kind == changeMeter && e.group == meterGroup && e.index == bank; }

    //==============================================================================
    // Which entries the views that do not take every entry get.

    /** The monitor page's controls are bound to the solo node. */
    bool isSoloChange (const ChangeEntry& e)
    {
        return isLocalChange (e) && e.group == kindSolo;
    }

    /** The snapshot nodes, the local tree (the recall scope flags) and the page's compact view. */
    bool isSnapshotPageChange (const ChangeEntry& e)
    {
        // Besides the snapshot and local groups, one local entry passes only when its data is the
        // snapcompact preference itself.
        return isLocalChange (e)
            && (e.group == kindSnapshot || e.group == kindLocal || e.data == mixerTree->localPrefs->snapcompact);
    }

    /** The "on" switch of an effect send's or the main strip's mix; the main meter's bank. */
    bool isMainMeterChange (const ChangeEntry& e)
    {
        // The bank 1 meter entries are checked first because they are not local entries and would
        // fail the test below.
        if (isMeterBank (e, 1))
            return true;

        // The range check runs before the channels lookup, so only strips from the first effect
        // send up to stripCount are ever indexed.
        if (! isLocalChange (e) || e.group != kindMix || e.index < ChannelIndex::firstFxSend || e.index >= ChannelIndex::stripCount)
            return false;

        const auto* mix = mixerTree->channels[e.index]->mix;
        // A strip without a mix drops the entry, and only the mix's on switch passes, so fader or
        // send changes on these strips never reach the meter.
        return mix != nullptr && e.data == mix->on;
    }

    /** The inputs' and returns' sources, the outputs, and the default signal tap. */
    bool isRoutingChange (const ChangeEntry& e)
    {
        // Of the local group, only the routtapsel parameter counts here; every strip config and
        // output entry passes.
        return isLocalChange (e)
            && (e.group == kindStripConfig || e.group == kindOutput
                || (e.group == kindLocal && e.data == localTree->routing->routtapsel));
    }

    /** Strip configs rebind the DCA strips; DCAs, solo switches and preferences change them;
        bank 8 carries their meters. */
    bool isDcaChange (const ChangeEntry& e)
    {
        if (isMeterBank (e, 8))
            return true;

        return isLocalChange (e)
            && (e.group == kindStripConfig || e.group == kindDca || e.group == kindSoloSwitches || e.group == kindLocalPrefs);
    }

    //==============================================================================
    // How an entry reaches a view.

    template <typename View>
    View* viewOf (const std::unique_ptr<View>& holder) { return holder.get(); }

    // handTo returns the view it handed the entry to, or null when there was none, so dispatch
    // tells the observer only about views that exist.
    template <typename View>
    juce::Component* handTo (View* view, const ChangeEntry& e)
    {
        if (view != nullptr)
            view->handleMessage (e);

        return view;
    }

    // The holder is a template reference, so each row gets its own plain function with no captured
    // state, as Row::deliver's function-pointer type requires.
    template <auto& holder>
    juce::Component* toHeld (MainContentComponent&, const ChangeEntry& e)
    {
        return handTo (viewOf (holder), e);
    }

    // Works like toHeld, but for one element of a holder array, chosen at compile time.
    template <auto& holders, int index>
    juce::Component* toHeldAt (MainContentComponent&, const ChangeEntry& e)
    {
        return handTo (viewOf (holders[index]), e);
    }

    // These two take the address of a reference, so they always hand the entry on and never return
    // null.
    juce::Component* toFaderSection (MainContentComponent& m, const ChangeEntry& e) { return handTo (&m.getFaderSection(), e); }
    juce::Component* toMainSection (MainContentComponent& m, const ChangeEntry& e)  { return handTo (&m.getMainSection(), e); }

    /** A switched effect send or main mix changes what the meters show: a repaint; the bank
        feeds the meters. */
    juce::Component* toMainSoloMeter (MainContentComponent&, const ChangeEntry& e)
    {
        auto* meter = mainSoloMeter.get();

        if (meter == nullptr)
            return nullptr;

        // Meter-bank entries feed the meter; the mix on switches that pass isMainMeterChange only
        // make it repaint.
        if (e.kind == changeMeter)
            meter->handleMessage (e);
        else
            meter->repaint();

        return meter;
    }

    //==============================================================================
    using W = WindowKey;

    // The row order is the delivery order. For example, the fader section always hears of an entry
    // before the main section, and the routing pages hear last among the always-present views.
    const std::vector<ChangeFanOut::Row> fanOutRows =
    {
        // receiver             only while open  takes                  delivery
        { "FaderSection",       {},              nullptr,               toFaderSection },
        { "MainSection",        {},              nullptr,               toMainSection },
        { "ConnectPage",        {},              nullptr,               toHeld<connectPage> },
        { "LanSetup LAN",       {},              nullptr,               toHeldAt<lanSetupPages, 0> },
        { "LanSetup WLAN",      {},              nullptr,               toHeldAt<lanSetupPages, 1> },
        { "LanSetup AP",        {},              nullptr,               toHeldAt<lanSetupPages, 2> },
        { "MixerSetup",         {},              nullptr,               toHeld<mixerSetupPage> },
        { "GuiSetup",           {},              nullptr,               toHeld<guiSetupPage> },
        { "MonitorSetup",       {},              isSoloChange,          toHeld<monitorSetupPage> },
        { "Csnapshotcontrol",   {},              isSnapshotPageChange,  toHeld<snapshotControl> },
        { "RecorderControl",    {},              nullptr,               toHeld<recorderControl> },
        { "RtaPage",            {},              nullptr,               toHeld<rtaPage> },
        { "MainSoloMeter",      {},              isMainMeterChange,     toMainSoloMeter },
        { "Routing Input",      W::rout,         isRoutingChange,       toHeldAt<routingPages, 0> },
        { "Routing USB Returns", W::rout,        isRoutingChange,       toHeldAt<routingPages, 1> },
        { "Routing USB Sends",  W::rout,         isRoutingChange,       toHeldAt<routingPages, 2> },
        { "Routing Braidlink",  W::rout,         isRoutingChange,       toHeldAt<routingPages, 3> },
        { "Routing Aux Out",    W::rout,         isRoutingChange,       toHeldAt<routingPages, 4> },
        { "Routing Main Out",   W::rout,         isRoutingChange,       toHeldAt<routingPages, 5> },
        { "BusSection",         W::buses,        nullptr,               toHeld<busSection> },
        { "DcaSection",         W::dcas,         isDcaChange,           toHeld<dcaSection> },
        { "UserSection 1",      W::usr1,         nullptr,               toHeldAt<userSections, 0> },
        { "UserSection 2",      W::usr2,         nullptr,               toHeldAt<userSections, 1> },
        { "DCA Spill",          W::dcaspill,     nullptr,               toHeld<dcaSpillSection> },
    };
}

//==============================================================================
ChangeFanOut::ChangeFanOut (MainContentComponent& mainContent)
    : owner (mainContent)
{
}

// Returns the same table that dispatch walks, so callers see the real order and conditions.
const std::vector<ChangeFanOut::Row>& ChangeFanOut::rows()
{
    return fanOutRows;
}

void ChangeFanOut::dispatch (const ChangeEntry& entry)
{
    const auto& windows = windowFunctions();

    for (const auto& row : fanOutRows)
    {
        // A row with no window key always takes part; the six routing rows, for example, are fed
        // only while W::rout is open.
        if (row.openWindow.has_value() && ! windows.isWindowOpen (*row.openWindow))
            continue;

        // A null filter means the row takes every entry.
        if (row.takes != nullptr && ! row.takes (entry))
            continue;

        // The observer is called after delivery, and only when both the view and the observer
        // exist.
        if (auto* view = row.deliver (owner, entry); view != nullptr && observer != nullptr)
            observer (row.receiver, *view, entry);
    }
}
