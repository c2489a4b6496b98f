#pragma once

#include "app/ToolWindow.h"

#include <cstdint>

class EffectsContext;
#include <memory>

/*  The shell's tool windows: their holders and the functions that open, close, refit and
    restore them.

    Each holder owns its window and is null while the window is closed. The windows show pages
    and modules held in ShellHolders.h; the strip windows (buses, DCAs, user layers, DCA spill)
    build a new panel into its holder at every opening, which replaces and destroys the panel of
    the opening before. A window's open flag and place live in its entry under the saved window
    states, so the windows come back at the next start. Message thread only.
*/

extern std::unique_ptr<SetupWindow> setupWindow;
extern std::unique_ptr<RoutingWindow> routingWindow;
extern std::unique_ptr<SceneWindow> sceneWindow;
extern std::unique_ptr<RecorderWindow> recorderWindow;
extern std::unique_ptr<RtaWindow> rtaWindow;
extern std::unique_ptr<MainMeterWindow> meterWindow;
extern std::unique_ptr<BusesWindow> busesWindow;
extern std::unique_ptr<DcasWindow> dcasWindow;
extern std::unique_ptr<UserWindow> userWindows[2];      // user layers 1 and 2
extern std::unique_ptr<UserWindow> dcaSpillWindow;

/** false closes the window as its close button does (nothing when it is closed); true opens it. */
void showSetupWindow (bool show);
void showRoutingWindow (bool show);
void showSceneWindow (bool show);
void showRecorderWindow (bool show);

/** Create the window on first use and show it; on an open window they run again. owner is the
    main content, handed on to the new strip panel. */
void openRtaWindow();
void openMeterWindow();
void openBusesWindow (juce::Component* owner);
void openDcasWindow (juce::Component* owner);
void openDcaSpillWindow (juce::Component* owner);

/** Layer 0 or 1; a higher layer does nothing. */
void openUserWindow (juce::Component* owner, int32_t layer);

/** Deletes every open tool window; each stores its place, and its open flag stays, so it comes
    back at the next start. forgetStates then clears every window's open flag and place. */
void closeToolWindows (bool forgetStates);

/** Closes the windows that show the routing, rebuilds the six routing pages and the In/Out
    module for the model class now in use. */
void rebuildRoutingPages();

/** Puts every open tool window back to its fixed or panel-derived size at its place. */
void refitToolWindows();

/** Fit an open strip window to its panel after the panel took a new width, keeping the
    window's right edge. The window must be open. */
void resizeUserWindow (float width, int32_t layer);
void resizeDcaSpillWindow (float width);

/** Places a window that is being opened from its saved place (keys setup to RTA, and the main
    meters) and sets its open flag. */
void restoreToolWindowState (WindowKey key, juce::DocumentWindow& window);

/** At start: brings back the windows open at the last exit, when the restore preference is on
    (not the snapshots, recorder or DCA-spill windows), else clears every open flag; then starts
    the mixer discovery. */
void reopenToolWindows (juce::Component& owner);

/** Applies a change of the compact RTA view to the open RTA window. */
void toggleRtaCompact();

/** The compact RTA window's size, kept between two switches. */
juce::Point<int> getRtaCompactSize();

/** The effects context whose effect windows the window functions open, close and refit (not
    owned); null while there is none. The main content installs its own for its lifetime. */
void installEffectWindows (EffectsContext* context);

/** Installs these functions as the window functions the lower layers call; false restores the
    silent default. The program installs them for its whole run. */
void installToolWindowFunctions (bool install);
