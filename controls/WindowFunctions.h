#pragma once

#include <cstdint>

namespace juce
{
    class Component;
}

enum class WindowKey : int;

/** The shell's window functions, as the layers below it call them: the selector panels open
    tool windows, the views rebuild the routing pages, refit and resize windows or close them
    all, and the effects tab and main section show effect windows. The shell installs its own
    at start; until then every call does nothing and every window counts as closed, so a panel
    or page works without a shell.

    Message thread only. An owner is the shell's main component, handed on to the panel a window
    builds; callers pass on the one they were given.
*/
class WindowFunctions
{
public:
    virtual ~WindowFunctions() = default;

    /** false closes the window as its close button does (nothing when it is closed); true opens it. */
    virtual void showSetupWindow (bool show) = 0;
    virtual void showRoutingWindow (bool show) = 0;
    virtual void showSceneWindow (bool show) = 0;
    virtual void showRecorderWindow (bool show) = 0;

    /** Create the window on first use and show it; on an open window they run again. */
    virtual void openRtaWindow() = 0;
    virtual void openMeterWindow() = 0;
    virtual void openBusesWindow (juce::Component* owner) = 0;
    virtual void openDcasWindow (juce::Component* owner) = 0;
    virtual void openDcaSpillWindow (juce::Component* owner) = 0;

    /** Layer 0 or 1; a higher layer does nothing. */
    virtual void openUserWindow (juce::Component* owner, int32_t layer) = 0;

    /** Closes the tool window of a key as its close button does; nothing when it is closed. The
        application commands toggle the RTA and strip windows with it. */
    virtual void closeToolWindow (WindowKey) {}

    /** Deletes every open tool window; forgetStates also clears their open flags. */
    virtual void closeToolWindows (bool forgetStates) = 0;

    /** Rebuilds the routing pages and their module for a changed model class. */
    virtual void rebuildRoutingPages() = 0;

    /** Puts every open tool window back to its size at its current position. */
    virtual void refitToolWindows() = 0;

    /** Fit an open strip window to its panel's new width, keeping its right edge. */
    virtual void resizeUserWindow (float width, int32_t layer) = 0;
    virtual void resizeDcaSpillWindow (float width) = 0;

    /** Applies a change of the compact analyser view to the open RTA window. */
    virtual void toggleRtaCompact() = 0;

    /** Effect slot 0-3: true opens its window or rebuilds an open one, false closes it. */
    virtual void showEffectWindow (int slot, bool show) = 0;

    /** Scales the whole window: content is the main content, handed on by the view that reacts
        to the scale preference; scale is its display value. */
    virtual void applyGuiScale (juce::Component* /*content*/, float /*scale*/) {}

    /** Leaves full screen and gives the main window's content a size at the current scale. */
    virtual void resizeMainWindow (juce::Component* /*content*/, int /*width*/, int /*height*/) {}

    /** Shows the scale chooser in a call-out box at a button; owner is the main content, which
        the chooser's fit buttons measure. */
    virtual void showGuiScaleSelect (juce::Component& /*button*/, juce::Component* /*owner*/) {}

    /** Whether the tool window of a key (setup, In/Out, the strip windows, ...) is open now;
        the change fan-out feeds some views only while their window is. */
    virtual bool isWindowOpen (WindowKey key) const = 0;
};

/** The window functions in use: the shell's once installed, until then ones that do nothing. */
WindowFunctions& windowFunctions();

/** Installs the window functions to use (not owned; null restores the silent default). */
void setWindowFunctions (WindowFunctions* newFunctions);
