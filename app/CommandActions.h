#pragma once

#include "app/CommandTable.h"

/*  The actions of the application commands, one function per kind of action; the command table
    gives each row its action and the argument that tells the rows of one kind apart. They act on
    the selected channel (the local "selidx"), the channel area's tabs, the main section's
    snapshot and recorder panels, the GUI scale and the tool windows. Message thread only.
*/
namespace CommandActions
{
    bool showFirstTab (const CommandTargets&, int);
    bool stepTab (const CommandTargets&, int direction);
    bool openPresetSelect (const CommandTargets&, int mode);            // 0 save, 1 load
    bool showEffectWindow (const CommandTargets&, int slot);
    bool closeButtonWindow (const CommandTargets&, int windowKey);      // opened by the main section's buttons
    bool toggleToolWindow (const CommandTargets&, int windowKey);
    bool noAction (const CommandTargets&, int);
    bool editName (const CommandTargets&, int);
    bool stepChannel (const CommandTargets&, int direction);
    bool selectChannel (const CommandTargets&, int channel);
    bool toggleMute (const CommandTargets&, int);
    bool toggleSolo (const CommandTargets&, int);
    bool toggleSection (const CommandTargets&, int section);            // a StripSection
    bool moveFader (const CommandTargets&, int direction);
    bool stepSnapshot (const CommandTargets&, int direction);
    bool loadSnapshot (const CommandTargets&, int);
    bool transport (const CommandTargets&, int command);                // 0 stop, 1 play, 2 rewind, 3 forward
    bool cycleRecord (const CommandTargets&, int);
    bool resetScale (const CommandTargets&, int);

    /** The strip sections whose "on" switch a command toggles. */
    enum StripSection { eqSection, gateSection, dynamicsSection };
}

/** Moves the fader of a strip by the keyboard: on an input or return (ChannelIndex below 21)
    while the faders show a send layer (the local "busmaster" below 10), the level of that send
    by 2 steps (1 with the "fdrfine" preference on); otherwise the strip's fader by 12 steps (6).
    direction is +1 or -1. */
void stepSelectedFader (int channel, int direction);
