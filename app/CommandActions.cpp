/*
 * Implements the command actions as free functions that each take the command targets and one int.
 * Every one returns true except noAction. Most work through the global trees: they change the
 * local selection, the busmaster layer, guiscale or editname, and leave the reaction to the views
 * that receive those changes. Tab, snapshot and transport commands instead call the channel area
 * or main section directly. stepSelectedFader serves the fader keys and chooses between a send
 * level and the strip fader by the current layer.
 */
#include "CommandActions.h"

#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"
#include "model/strips/StripDynamics.h"
#include "model/strips/StripEq.h"
#include "model/strips/StripMix.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

namespace
{
    // The sends-on-fader layers below this one show a send; the others the main mix or a DCA.
    constexpr int firstNonSendLayer = 10;

    // Keyboard fader steps, in index steps of the parameter: a send level and a strip fader.
    constexpr int sendStep = 2;
    // The fine steps are half the normal ones: 1 instead of 2 for a send, 6 instead of 12 for a
    // fader.
    constexpr int fineSendStep = 1;
    constexpr int faderStep = 12;
    constexpr int fineFaderStep = 6;

    int selectedChannel()
    {
        return localTree->chan->selidx->getIndex();
    }

    Cchannel* selectedStrip()
    {
        const auto e = selectedChannel();
        // A selection outside 0..stripCount-1, such as a negative index, gives null, so strip
        // commands then do nothing.
        return e >= 0 && e < ChannelIndex::stripCount ? mixerTree->channels[e] : nullptr;
    }

    /** The "-stat" solo switch of a strip: inputs and returns by their index, the buses, effect
        sends and main strip after the 18 switches between them. */
    int soloSwitchOf (int channel)
    {
        // Channels below firstBus keep their index; from the first bus on, each channel skips the
        // 18 switches that lie between the two ranges.
        return channel < ChannelIndex::firstBus ? channel : channel + 18;
    }

    void toggleIfPresent (Cparam* param)
    {
        // A missing parameter is skipped, so a strip section without its on switch ignores the
        // key.
        if (param != nullptr)
            param->toggle();
    }
}

namespace CommandActions
{
    bool showFirstTab (const CommandTargets& targets, int)
    {
        targets.channelArea.setCurrentTab (0);
        return true;
    }

    bool stepTab (const CommandTargets& targets, int direction)
    {
        const auto tab = targets.channelArea.getCurrentTab() + direction;

        // A step past either end is ignored rather than wrapping, so nextTab on the last tab does
        // nothing.
        if (tab >= 0 && tab < FaderSection::tabCount)
            targets.channelArea.setCurrentTab (tab);

        return true;
    }

    bool openPresetSelect (const CommandTargets& targets, int mode)
    {
        // The current tab goes along with the mode.
        targets.mainSection.openPresetSelect (mode, targets.channelArea.getCurrentTab());
        return true;
    }

    bool showEffectWindow (const CommandTargets&, int slot)
    {
        windowFunctions().showEffectWindow (slot, true);
        return true;
    }

    bool closeButtonWindow (const CommandTargets&, int windowKey)
    {
        // These windows open from the main section's buttons only; a show with false closes an
        // open one as its close button does and leaves a closed one alone.
        auto& windows = windowFunctions();

        // Other keys trip jassertfalse in debug builds, do nothing otherwise, and still report
        // true.
        switch (windowKey)
        {
            case (int) WindowKey::setup:  windows.showSetupWindow (false); break;
            case (int) WindowKey::rout:   windows.showRoutingWindow (false); break;
            case (int) WindowKey::snap:   windows.showSceneWindow (false); break;
            case (int) WindowKey::rec:    windows.showRecorderWindow (false); break;
            default:                      jassertfalse; break;
        }

        return true;
    }

    bool toggleToolWindow (const CommandTargets& targets, int windowKey)
    {
        auto& windows = windowFunctions();
        const auto key = (WindowKey) windowKey;

        // An open window closes whatever its kind, so only the opening below needs the per-key
        // switch.
        if (windows.isWindowOpen (key))
        {
            windows.closeToolWindow (key);
            return true;
        }

        switch (windowKey)
        {
            case (int) WindowKey::rta:      windows.openRtaWindow(); break;
            // These windows are given the owner; the RTA window opens without it.
            case (int) WindowKey::buses:    windows.openBusesWindow (&targets.owner); break;
            case (int) WindowKey::dcas:     windows.openDcasWindow (&targets.owner); break;
            case (int) WindowKey::usr1:     windows.openUserWindow (&targets.owner, 0); break;
            case (int) WindowKey::usr2:     windows.openUserWindow (&targets.owner, 1); break;
            case (int) WindowKey::dcaspill: windows.openDcaSpillWindow (&targets.owner); break;
            default:                        jassertfalse; break;
        }

        return true;
    }

    bool noAction (const CommandTargets&, int)
    {
        // This is the only action that reports false.
        return false;
    }

    bool editName (const CommandTargets&, int)
    {
        // The channel area opens the editor when this change reaches it, and sets it back.
        mixerTree->action->editname->setIndex (1);
        return true;
    }

    bool stepChannel (const CommandTargets&, int direction)
    {
        // The new index is not range-checked here; stepping back from channel 0 passes -1 to
        // selidx.
        localTree->chan->selidx->setIndex (selectedChannel() + direction);
        return true;
    }

    bool selectChannel (const CommandTargets&, int channel)
    {
        localTree->chan->selidx->setIndex (channel);
        return true;
    }

    bool toggleMute (const CommandTargets&, int)
    {
        // Strips without a mix ignore the mute key.
        if (auto* strip = selectedStrip(); strip != nullptr && strip->mix != nullptr)
            strip->mix->on->toggle();

        return true;
    }

    bool toggleSolo (const CommandTargets&, int)
    {
        const auto k = soloSwitchOf (selectedChannel());

        // The bounds check covers selections outside the solo switch array, including -1 and any
        // index that maps past soloSwitchCount.
        if (k >= 0 && k < Cstate::soloSwitchCount)
            mixerTree->stat->soloSwitches[k]->toggle();

        return true;
    }

    bool toggleSection (const CommandTargets&, int section)
    {
        auto* strip = selectedStrip();

        if (strip == nullptr)
            return true;

        // An unknown section value does nothing.
        switch (section)
        {
            case eqSection:       if (strip->eq != nullptr)   toggleIfPresent (strip->eq->on); break;
            case gateSection:     if (strip->gate != nullptr) toggleIfPresent (strip->gate->on); break;
            case dynamicsSection: if (strip->dyn != nullptr)  toggleIfPresent (strip->dyn->on); break;
            default:              break;
        }

        return true;
    }

    bool moveFader (const CommandTargets&, int direction)
    {
        stepSelectedFader (selectedChannel(), direction);
        return true;
    }

    bool stepSnapshot (const CommandTargets& targets, int direction)
    {
        // The snapshot number is stepped first, so showSnapshot displays the new one.
        localTree->scenes->number->step (direction);
        targets.mainSection.showSnapshot();
        return true;
    }

    bool loadSnapshot (const CommandTargets& targets, int)
    {
        targets.mainSection.loadSnapshot();
        return true;
    }

    bool transport (const CommandTargets& targets, int command)
    {
        targets.mainSection.transportCommand (command);
        return true;
    }

    bool cycleRecord (const CommandTargets& targets, int)
    {
        // Record starts from a stop and resumes a paused recording; a running recording pauses.
        // Playing, winding or a paused play ignore the key.
        auto& state = *mixerTree->stat->tape->state;
        const auto current = (TapeState) state.getIndex();
        auto next = current;

        // Traced: stop becomes record, record becomes recordPause and recordPause becomes record;
        // any other state stays as it is.
        if (current == TapeState::record)
            next = TapeState::recordPause;
        else if (current == TapeState::stop || current == TapeState::recordPause)
            next = TapeState::record;

        // The state is written and shown even when it did not change.
        state.setIndex ((int32_t) next);
        targets.mainSection.showTransportState ((int) next);
        return true;
    }

    bool resetScale (const CommandTargets&, int)
    {
        // The main section applies the scale when this change reaches it.
        mixerTree->localPrefs->guiscale->setDisplayValue (1.0f);
        return true;
    }
}

void stepSelectedFader (int channel, int direction)
{
    // Out-of-range channels return before the channels array is indexed.
    if (channel < 0 || channel >= ChannelIndex::stripCount)
        return;

    auto* mix = mixerTree->channels[channel]->mix;

    if (mix == nullptr)
        return;

    const auto layer = localTree->busmaster->getIndex();
    const bool fine = mixerTree->localPrefs->fdrfine->getIndex() != 0;

    // Traced: on an input at layer 3 with fdrfine off, send 3's level steps by 2 per direction. At
    // layer 12, or on any bus, the fader steps by 12. The sendCount test keeps the sends lookup in
    // bounds.
    if (channel < ChannelIndex::firstBus && layer < firstNonSendLayer && layer < mix->sendCount)
        mix->sends[layer]->level->step ((fine ? fineSendStep : sendStep) * direction);
    else
        mix->fader->step ((fine ? fineFaderStep : faderStep) * direction);
}
