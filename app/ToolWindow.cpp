/*
 * Implements the tool window base and its window classes from one static table. Each class picks
 * its row by key, and the row fixes title, colours, buttons, created size, keep-on-top switch, key
 * handling and an after-close hook. Saved state and open flag live in the mixer tree's local prefs
 * at the row key's index. A user close clears the flag, asks the subclass to empty its global
 * holder, which deletes the window, and only then runs the hook, copied out beforehand.
 */
#include "ToolWindow.h"

#include "ToolWindows.h"

#include "controls/ToolWindowKeys.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr juce::uint32 titleColour = 0xff42f2e8;
    constexpr juce::uint32 panelGrey = 0xff3e3e3e;
    constexpr juce::uint32 meterGrey = 0xff2f2f2f;

    // Setup and In/Out get only minimise and close; every other row gets all buttons, where
    // maximise toggles the pin.
    constexpr int minimiseAndClose = juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton;
    constexpr int allButtons = juce::DocumentWindow::allButtons;

    /** The recorder's meters are of no use while its window is closed. */
    void afterRecorderClose()
    {
        // Gives up meter bank 9, the one the recorder's opening subscribes; without a subscription
        // link nothing is sent.
        if (oscSub != nullptr)
            oscSub->unsubscribeMeterBank (9);
    }

    /** The analyser's bank goes; the selected channel is posted again, so the views that follow
        it subscribe what they show. */
    void afterRtaClose()
    {
        if (oscSub != nullptr)
            oscSub->unsubscribeMeterBank (4);

        // Re-posting the selected channel makes its listeners subscribe again what they show.
        if (localTree != nullptr)
            localTree->chan->selidx->notifyChanged();
    }

    using W = WindowKey;

    // title, key, background, buttons, created size, keep-on-top switch, takes every key, after a close
    const ToolWindowRow rows[] =
    {
        { "Setup",        W::setup,    panelGrey, minimiseAndClose, 600, 416, -1, true,  nullptr },
        { "In/Out",       W::rout,     panelGrey, minimiseAndClose, 880, 558, -1, true,  nullptr },
        { "Snapshots",    W::snap,     panelGrey, allButtons,       720, 564,  1, true,  nullptr },
        { "USB Recorder", W::rec,      panelGrey, allButtons,       880, 460,  2, false, afterRecorderClose },
        { "RTA",          W::rta,      panelGrey, allButtons,       780, 424,  3, false, afterRtaClose },
        { "Buses",        W::buses,    panelGrey, allButtons,         0,   0,  4, false, nullptr },
        { "DCAs",         W::dcas,     panelGrey, allButtons,         0,   0,  5, false, nullptr },
        { "User 1 ",      W::usr1,     panelGrey, allButtons,         0,   0,  6, false, nullptr },
        { "User 2",       W::usr2,     panelGrey, allButtons,         0,   0,  7, false, nullptr },
        { "DCA Spill",    W::dcaspill, panelGrey, allButtons,         0,   0,  8, false, nullptr },
        { "Mon",          W::meter,    meterGrey, allButtons,       128, 270,  9, false, nullptr },
    };

    // Callers pass only keys that the table holds; the assertion flags any other.
    const ToolWindowRow& rowOf (WindowKey key)
    {
        const auto* row = toolWindowRow (key);
        jassert (row != nullptr);
        return *row;
    }

    WindowKey userLayerKey (int layer)
    {
        // Layers 0 and 1 map to the user windows; any other value maps to the DCA spill.
        return layer == 0 ? W::usr1 : layer == 1 ? W::usr2 : W::dcaspill;
    }
}

const ToolWindowRow* toolWindowRow (WindowKey key)
{
    // A linear search over the table's rows that returns the first row with the key.
    for (const auto& row : rows)
        if (row.key == key)
            return &row;

    return nullptr;
}

//==============================================================================
ToolWindow::ToolWindow (const ToolWindowRow& windowRow)
    : PinnedWindow (windowRow.title, juce::Colour (windowRow.background), windowRow.buttons),
      row (windowRow)
{
    setColour (DocumentWindow::textColourId, juce::Colour (titleColour));

    // The strip windows take their size from their panel when it is built.
    if (row.width > 0)
        setSize (row.width, row.height);
}

ToolWindow::~ToolWindow()
{
    // Runs on every deletion, whether by a user close or by a holder reset, so the next opening
    // restores this place and size.
    stateText().parseText (getWindowStateAsString().toRawUTF8());

    // The content belongs to its holder and outlives the window.
    clearContentComponent();
}

Cparam& ToolWindow::openFlag() const
{
    // Indexes the saved window entries by the key's integer value; the mixer tree must exist.
    return *mixerTree->localPrefs->windows[(int) row.key]->actpage;
}

Cparam& ToolWindow::stateText() const
{
    return *mixerTree->localPrefs->windows[(int) row.key]->state;
}

Cparam* ToolWindow::onTopFlag() const
{
    // Rows with -1 have no switch; the Snapshots row's 1 selects winontop[1].
    return row.onTop >= 0 ? mixerTree->localPrefs->winontop[row.onTop] : nullptr;
}

bool ToolWindow::keyPressed (const juce::KeyPress& key)
{
    // Copied first: row is a member of the window, which a plain Escape may delete.
    const auto takesEveryKey = row.takesEveryKey;

    // The window may be gone once this returns true.
    if (closeOnPlainEscape (*this, key))
        return true;

    // Setup, In/Out and Snapshots report every key as handled; the other windows let unhandled
    // keys pass on.
    return takesEveryKey;
}

void ToolWindow::closeButtonPressed()
{
    // Cleared before release(), because release() destroys the window; its destructor then stores
    // the place.
    openFlag().setIndex (0);

    // The hook is copied out now, as neither the window nor its row reference can be read after
    // release().
    const auto after = row.afterClose;
    release();

    if (after != nullptr)
        after();
}

void ToolWindow::maximiseButtonPressed()
{
    auto* onTop = onTopFlag();

    // Windows without a switch keep the standard maximise; the rest toggle their switch through
    // togglePin.
    if (onTop == nullptr)
    {
        DocumentWindow::maximiseButtonPressed();
        return;
    }

    togglePin (*onTop);
}

void ToolWindow::applyPin()
{
    // Does nothing for windows without a switch.
    if (auto* onTop = onTopFlag())
        showPin (onTop);
}

//==============================================================================
SetupWindow::SetupWindow()         : ToolWindow (rowOf (W::setup)) {}
RoutingWindow::RoutingWindow()     : ToolWindow (rowOf (W::rout)) {}
SceneWindow::SceneWindow()         : ToolWindow (rowOf (W::snap)) {}
RecorderWindow::RecorderWindow()   : ToolWindow (rowOf (W::rec)) {}
RtaWindow::RtaWindow()             : ToolWindow (rowOf (W::rta)) {}
BusesWindow::BusesWindow()         : ToolWindow (rowOf (W::buses)) {}
DcasWindow::DcasWindow()           : ToolWindow (rowOf (W::dcas)) {}
MainMeterWindow::MainMeterWindow() : ToolWindow (rowOf (W::meter)) {}

UserWindow::UserWindow (int userLayer)
    : ToolWindow (rowOf (userLayerKey (userLayer))),
      layer (userLayer)
{
}

void SetupWindow::release()     { setupWindow.reset(); }
void RoutingWindow::release()   { routingWindow.reset(); }
void SceneWindow::release()     { sceneWindow.reset(); }
void RecorderWindow::release()  { recorderWindow.reset(); }
void RtaWindow::release()       { rtaWindow.reset(); }
void BusesWindow::release()     { busesWindow.reset(); }
void DcasWindow::release()      { dcasWindow.reset(); }
void MainMeterWindow::release() { meterWindow.reset(); }

void UserWindow::release()
{
    // Layers 0 and 1 each have a user window holder; any other layer belongs to the DCA spill's
    // holder.
    if (layer == 0 || layer == 1)
        userWindows[layer].reset();
    else
        dcaSpillWindow.reset();
}
