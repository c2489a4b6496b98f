#pragma once

#include "controls/PinnedWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;
enum class WindowKey : int;

/** What sets one tool window apart from the others: one row of the window table. */
struct ToolWindowRow
{
    const char* title;
    WindowKey key;              // its entry under the saved window states
    juce::uint32 background;
    int buttons;                // DocumentWindow::TitleBarButtons
    int width, height;          // size when created; 0 for the strip windows, sized from their panel
    int onTop;                  // its keep-on-top switch, -1 for none (setup, In/Out)
    bool takesEveryKey;         // setup, In/Out and snapshots consume every key press
    void (*afterClose)();       // what a close by the user does once the window is gone, or null
};

/** A floating window of the shell: it shows a page, module or strip panel that it never owns,
    and its holder owns it.

    A plain Escape closes it as its close button does; a close by the user clears its open flag
    and deletes it through its holder. The maximise button pins it on top of other windows where
    it has a keep-on-top switch. Its destructor stores its place and size, so the next opening
    finds them. Message thread only. */
class ToolWindow : public PinnedWindow
{
public:
    explicit ToolWindow (const ToolWindowRow& row);
    ~ToolWindow() override;

    bool keyPressed (const juce::KeyPress& key) override;

    /** Open flag := 0, then the holder deletes the window; the content stays with its holder. */
    void closeButtonPressed() override;

    /** Toggles the keep-on-top switch and applies it. */
    void maximiseButtonPressed() override;

    const ToolWindowRow& getRow() const noexcept { return row; }

    /** The saved entry's open flag and place. */
    Cparam& openFlag() const;
    Cparam& stateText() const;

    /** The keep-on-top switch, or null for windows without one. */
    Cparam* onTopFlag() const;

    /** On when the switch is set (a clear switch does not take the window off the top); the
        maximise button shows the switch. */
    void applyPin();

protected:
    /** Empties the holder that owns this window, which deletes it. Nothing of the window may be
        touched after this returns. */
    virtual void release() = 0;

private:
    const ToolWindowRow& row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolWindow)
};

//==============================================================================
// The window classes. Each knows only its row and its holder.

class SetupWindow : public ToolWindow
{
public:
    SetupWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupWindow)
};

class RoutingWindow : public ToolWindow
{
public:
    RoutingWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingWindow)
};

class SceneWindow : public ToolWindow
{
public:
    SceneWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneWindow)
};

class RecorderWindow : public ToolWindow
{
public:
    RecorderWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderWindow)
};

class RtaWindow : public ToolWindow
{
public:
    RtaWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RtaWindow)
};

class BusesWindow : public ToolWindow
{
public:
    BusesWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusesWindow)
};

class DcasWindow : public ToolWindow
{
public:
    DcasWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DcasWindow)
};

class MainMeterWindow : public ToolWindow
{
public:
    MainMeterWindow();

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainMeterWindow)
};

/** A user layer's window (layer 0 or 1) or the DCA-spill window (layer 2). */
class UserWindow : public ToolWindow
{
public:
    explicit UserWindow (int userLayer);

    const int layer;

protected:
    void release() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserWindow)
};

/** The window table's rows, by WindowKey (null for the main window and the effect windows). */
const ToolWindowRow* toolWindowRow (WindowKey key);
