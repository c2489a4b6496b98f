#include "ToolWindows.h"

#include "CommandKeyListener.h"
#include "ShellHolders.h"
#include "GuiScale.h"
#include "GuiScaleSelect.h"

#include "controls/WindowFunctions.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "link/OscSub.h"
#include "model/mixer/MixerTree.h"
#include "setup/MixerDiscovery.h"

#include <optional>

std::unique_ptr<SetupWindow> setupWindow;
std::unique_ptr<RoutingWindow> routingWindow;
std::unique_ptr<SceneWindow> sceneWindow;
std::unique_ptr<RecorderWindow> recorderWindow;
std::unique_ptr<RtaWindow> rtaWindow;
std::unique_ptr<MainMeterWindow> meterWindow;
std::unique_ptr<BusesWindow> busesWindow;
std::unique_ptr<DcasWindow> dcasWindow;
std::unique_ptr<UserWindow> userWindows[2];
std::unique_ptr<UserWindow> dcaSpillWindow;

namespace
{
    using W = WindowKey;

    // Shorter saved states are no place: the window is centred.
    constexpr int shortestToolState = 11;

    // A window drawn by the look and feel has a 1-pixel frame on each side of its content.
    constexpr int frame = 2;

    constexpr int compactWidth = 380;
    constexpr int compactHeight = 348;

    const juce::Point<int> rtaFullSize { 780, 424 };
    juce::Point<int> rtaCompactSize = rtaFullSize;

    // The last width given to each user layer's window, for the refit.
    float userWindowWidths[2] = {};

    // The effect windows live in the effects context of the main content, while it exists.
    EffectsContext* effectsContext = nullptr;

    int effectSlotOf (WindowKey key)
    {
        const int slot = (int) key - (int) W::fx1;
        return slot >= 0 && slot < EffectsContext::slotCount ? slot : -1;
    }

    Clocalprefs& prefs()                 { return *mixerTree->localPrefs; }
    Cwindowstate& entryOf (WindowKey key) { return *prefs().windows[(int) key]; }
    bool isOn (const Cparam* p)          { return p->getIndex() != 0; }

    juce::String storedState (WindowKey key)
    {
        return juce::String::fromUTF8 (entryOf (key).state->getString());
    }

    bool hasStoredPlace (WindowKey key)
    {
        return storedState (key).length() >= shortestToolState;
    }

    void markOpen (WindowKey key)
    {
        entryOf (key).actpage->setIndex (1);
    }

    void subscribe (int bank)
    {
        if (oscSub != nullptr)
            oscSub->subscribeMeterBank (bank);
    }

    void unsubscribe (int bank)
    {
        if (oscSub != nullptr)
            oscSub->unsubscribeMeterBank (bank);
    }

    /** The size of a window that shows a panel inside its frame, below its title bar. */
    juce::Point<int> sizeAround (const ToolWindow& window, const juce::Component& panel)
    {
        return { panel.getWidth() + frame, panel.getHeight() + window.getTitleBarHeight() + frame };
    }

    void setSizeAt (juce::Component& window, juce::Point<int> size)
    {
        window.setSize (size.x, size.y);
    }

    /** The size of a fixed-size window now: the snapshots and recorder windows have a compact
        one. The RTA window keeps whatever size its user gave it. */
    std::optional<juce::Point<int>> fixedSize (WindowKey key)
    {
        const juce::Point<int> compact { compactWidth, compactHeight };

        if (key == W::setup) return juce::Point<int> { 600, 416 };
        if (key == W::rout)  return juce::Point<int> { 880, 558 };
        if (key == W::snap)  return isOn (prefs().snapcompact) ? compact : juce::Point<int> { 720, 564 };
        if (key == W::rec)   return isOn (prefs().reccompact) ? compact : juce::Point<int> { 880, 460 };
        if (key == W::meter) return juce::Point<int> { 128, 270 };

        return std::nullopt;
    }

    bool isCompact (WindowKey key)
    {
        return (key == W::snap && isOn (prefs().snapcompact)) || (key == W::rec && isOn (prefs().reccompact));
    }

    //==============================================================================
    // The steps of an opening that every window shares.

    /** Builds the window on first use, at its size when created. */
    template <class Window, class... Arguments>
    Window& windowIn (std::unique_ptr<Window>& holder, Arguments... arguments)
    {
        if (holder == nullptr)
        {
            holder = std::make_unique<Window> (arguments...);

            if (auto size = fixedSize (holder->getRow().key); size.has_value() && isCompact (holder->getRow().key))
                setSizeAt (*holder, *size);
        }

        return *holder;
    }

    /** Shows content, which stays with its holder. */
    void showContent (ToolWindow& window, juce::Component& content)
    {
        if (window.getContentComponent() != &content)
            window.setContentNonOwned (&content, false);

        window.resized();
    }

    /** Only the RTA window is resizable; every title bar is drawn by the look and feel. */
    void setFrame (ToolWindow& window)
    {
        if (window.getRow().key == W::rta)
        {
            window.setResizable (true, true);

            if (isOn (prefs().rtacompact))
                window.setResizeLimits (300, 100, 10000, 10000);
            else
                window.setResizeLimits (680, 240, 10000, 10000);
        }
        else
        {
            window.setResizable (false, false);
        }

        window.setUsingNativeTitleBar (false);
    }

    /** Visible, in front with focus, the application's keys working, pinned when its switch is. */
    void bringToFront (ToolWindow& window)
    {
        window.setVisible (true);
        window.setWantsKeyboardFocus (true);
        window.toFront (true);
        window.listenToCommandKeys (&commandKeyListener());
        window.applyPin();
    }

    /** The opening of a window with a fixed page or module. */
    template <class Window>
    Window& openFixedWindow (std::unique_ptr<Window>& holder, juce::Component& content)
    {
        auto& window = windowIn (holder);
        showContent (window, content);
        setFrame (window);
        restoreToolWindowState (window.getRow().key, window);
        bringToFront (window);
        return window;
    }

    /** Shows a newly built strip panel in its window, then destroys the panel it replaces. The
        window first takes the panel's size, so laying it out leaves the panel as built. */
    template <class Panel>
    Panel& showNewPanel (ToolWindow& window, std::unique_ptr<Panel>& panelHolder, std::unique_ptr<Panel> panel)
    {
        setSizeAt (window, sizeAround (window, *panel));
        showContent (window, *panel);
        panelHolder = std::move (panel);
        return *panelHolder;
    }

    /** Places a strip window: centred at its panel's size without a saved place; else at the
        saved place, with the panel's size when fitToPanel. */
    void placeStripWindow (ToolWindow& window, const juce::Component& panel, bool fitToPanel)
    {
        const auto key = window.getRow().key;
        const auto size = sizeAround (window, panel);

        if (! hasStoredPlace (key))
        {
            window.centreWithSize (size.x, size.y);
        }
        else
        {
            window.restoreWindowStateFromString (storedState (key));

            if (fitToPanel)
                setSizeAt (window, size);
        }

        markOpen (key);
    }

    /** The user layers' and DCA spill's opening; layer 2 is the DCA spill. */
    void openLayerWindow (juce::Component* owner, int layer)
    {
        auto& holder = layer < 2 ? userWindows[layer] : dcaSpillWindow;
        auto& panelHolder = layer < 2 ? userSections[layer] : dcaSpillSection;

        auto& window = windowIn (holder, layer);
        auto& panel = showNewPanel (window, panelHolder, std::make_unique<UserSection> (owner, layer));
        panel.rebuild();
        panel.resized();
        setFrame (window);
        placeStripWindow (window, panel, false);

        // The spill panel refills itself from the chosen DCA and fits its window to it.
        if (layer == 2)
            prefs().activedca->notifyChanged();

        bringToFront (window);
        subscribe (8);

        if (layer < 2)
            userWindowWidths[layer] = (float) panel.getWidth();
    }

    /** Keeps a window's right edge where it was while it takes its panel's new size. */
    void fitKeepingRightEdge (ToolWindow& window, const juce::Component& panel, float width)
    {
        const int oldWidth = window.getWidth();
        setSizeAt (window, sizeAround (window, panel));
        window.setTopLeftPosition (window.getScreenX() + oldWidth - (int) width - frame, window.getScreenY());
    }

    //==============================================================================
    /** The shell's window functions, as the lower layers reach them. */
    class ShellWindowFunctions : public WindowFunctions
    {
    public:
        void showSetupWindow (bool show) override                        { ::showSetupWindow (show); }
        void showRoutingWindow (bool show) override                      { ::showRoutingWindow (show); }
        void showSceneWindow (bool show) override                        { ::showSceneWindow (show); }
        void showRecorderWindow (bool show) override                     { ::showRecorderWindow (show); }
        void openRtaWindow() override                                    { ::openRtaWindow(); }
        void openMeterWindow() override                                  { ::openMeterWindow(); }
        void openBusesWindow (juce::Component* owner) override           { ::openBusesWindow (owner); }
        void openDcasWindow (juce::Component* owner) override            { ::openDcasWindow (owner); }
        void openDcaSpillWindow (juce::Component* owner) override        { ::openDcaSpillWindow (owner); }
        void openUserWindow (juce::Component* owner, int32_t layer) override { ::openUserWindow (owner, layer); }
        void closeToolWindows (bool forgetStates) override               { ::closeToolWindows (forgetStates); }
        void rebuildRoutingPages() override                              { ::rebuildRoutingPages(); }
        void refitToolWindows() override                                 { ::refitToolWindows(); }
        void resizeUserWindow (float width, int32_t layer) override      { ::resizeUserWindow (width, layer); }
        void resizeDcaSpillWindow (float width) override                 { ::resizeDcaSpillWindow (width); }
        void toggleRtaCompact() override                                 { ::toggleRtaCompact(); }

        void applyGuiScale (juce::Component* content, float scale) override
        {
            if (content != nullptr)
                guiScale::applyGuiScale (*content, scale);

            if (effectsContext != nullptr)
                resizeEffectWindows (*effectsContext);
        }

        void resizeMainWindow (juce::Component* content, int width, int height) override
        {
            if (content != nullptr)
                guiScale::resizeMainWindow (*content, width, height);
        }

        void showEffectWindow (int slot, bool show) override
        {
            if (effectsContext != nullptr)
                ::showEffectWindow (*effectsContext, slot, show);
        }

        void showGuiScaleSelect (juce::Component& button, juce::Component* owner) override
        {
            juce::CallOutBox::launchAsynchronously (std::make_unique<GuiScaleSelect> (owner), button.getScreenBounds(), nullptr);
        }

        void closeToolWindow (WindowKey key) override
        {
            if (auto* window = openWindowOf (key))
                window->closeButtonPressed();
            else if (const int slot = effectSlotOf (key); slot >= 0 && effectsContext != nullptr)
                closeEffectWindow (*effectsContext, slot);
        }

        bool isWindowOpen (WindowKey key) const override
        {
            if (const int slot = effectSlotOf (key); slot >= 0)
                return effectsContext != nullptr && effectsContext->effectWindows[(size_t) slot] != nullptr;

            return openWindowOf (key) != nullptr;
        }

    private:
        static ToolWindow* openWindowOf (WindowKey key)
        {
            switch (key)
            {
                case W::setup:    return setupWindow.get();
                case W::rout:     return routingWindow.get();
                case W::snap:     return sceneWindow.get();
                case W::rec:      return recorderWindow.get();
                case W::rta:      return rtaWindow.get();
                case W::buses:    return busesWindow.get();
                case W::dcas:     return dcasWindow.get();
                case W::usr1:     return userWindows[0].get();
                case W::usr2:     return userWindows[1].get();
                case W::meter:    return meterWindow.get();
                case W::dcaspill: return dcaSpillWindow.get();
                case W::main: case W::fx1: case W::fx2: case W::fx3: case W::fx4:
                default:          return nullptr;   // the effect windows are the effects context's
            }
        }
    };

    ShellWindowFunctions shellWindowFunctions;
}

//==============================================================================
void showSetupWindow (bool show)
{
    if (show)
        openFixedWindow (setupWindow, *setupModule);
    else if (setupWindow != nullptr)
        setupWindow->closeButtonPressed();
}

void showRoutingWindow (bool show)
{
    if (show)
        openFixedWindow (routingWindow, *routingModule);
    else if (routingWindow != nullptr)
        routingWindow->closeButtonPressed();
}

void showSceneWindow (bool show)
{
    if (show)
        openFixedWindow (sceneWindow, *snapshotControl);
    else if (sceneWindow != nullptr)
        sceneWindow->closeButtonPressed();
}

void showRecorderWindow (bool show)
{
    if (! show)
    {
        if (recorderWindow != nullptr)
            recorderWindow->closeButtonPressed();

        return;
    }

    openFixedWindow (recorderWindow, *recorderControl);
    subscribe (9);
    recorderControl->selectCurrentFile();
}

void openRtaWindow()
{
    openFixedWindow (rtaWindow, *rtaPage);
    rtaPage->refresh();
}

void openMeterWindow()
{
    openFixedWindow (meterWindow, *mainSoloMeter);
    mainSoloMeter->resized();
    mainSoloMeter->reset();
}

void openBusesWindow (juce::Component* owner)
{
    auto& window = windowIn (busesWindow);
    auto& panel = showNewPanel (window, busSection, std::make_unique<BusSection> (owner));
    panel.resized();
    setFrame (window);
    placeStripWindow (window, panel, true);
    bringToFront (window);
}

void openDcasWindow (juce::Component* owner)
{
    auto& window = windowIn (dcasWindow);
    auto& panel = showNewPanel (window, dcaSection, std::make_unique<DcaSection> (owner));
    panel.resized();
    setFrame (window);
    placeStripWindow (window, panel, true);
    bringToFront (window);
    subscribe (8);
}

void openDcaSpillWindow (juce::Component* owner)
{
    openLayerWindow (owner, 2);
}

void openUserWindow (juce::Component* owner, int32_t layer)
{
    if (layer == 0 || layer == 1)
        openLayerWindow (owner, layer);
}

//==============================================================================
void closeToolWindows (bool forgetStates)
{
    refitToolWindows();

    // Deleted, not closed: each stores its place and keeps its open flag, and no meter bank is
    // given up. The effect windows go the same way; their editors and panels stay.
    if (effectsContext != nullptr)
        deleteEffectWindows (*effectsContext);

    setupWindow.reset();
    sceneWindow.reset();
    routingWindow.reset();
    recorderWindow.reset();
    rtaWindow.reset();
    meterWindow.reset();
    busesWindow.reset();
    dcasWindow.reset();
    userWindows[0].reset();
    userWindows[1].reset();
    dcaSpillWindow.reset();

    if (! forgetStates)
        return;

    for (auto* entry : prefs().windows)
    {
        entry->actpage->setIndex (0);
        entry->state->parseText ("");
    }
}

void rebuildRoutingPages()
{
    for (auto* window : { static_cast<ToolWindow*> (sceneWindow.get()),
                          static_cast<ToolWindow*> (routingWindow.get()),
                          static_cast<ToolWindow*> (recorderWindow.get()) })
        if (window != nullptr)
            window->closeButtonPressed();

    routingModule.reset();

    for (int kind = 0; kind < 6; ++kind)
    {
        routingPages[kind].reset();
        routingPages[kind] = std::make_unique<Routing> (kind);
    }

    routingModule = std::make_unique<RoutingModule>();
    unsubscribe (9);
}

void refitToolWindows()
{
    for (ToolWindow* window : { static_cast<ToolWindow*> (setupWindow.get()),
                                static_cast<ToolWindow*> (routingWindow.get()),
                                static_cast<ToolWindow*> (recorderWindow.get()),
                                static_cast<ToolWindow*> (sceneWindow.get()),
                                static_cast<ToolWindow*> (meterWindow.get()) })
        if (window != nullptr)
            setSizeAt (*window, *fixedSize (window->getRow().key));

    // The strip windows keep their frame around the panel, as at their opening; without it
    // every refit would take two pixels off the window and then off its panel.
    if (busesWindow != nullptr && busSection != nullptr)
        setSizeAt (*busesWindow, sizeAround (*busesWindow, *busSection));

    if (dcasWindow != nullptr && dcaSection != nullptr)
        setSizeAt (*dcasWindow, sizeAround (*dcasWindow, *dcaSection));

    if (dcaSpillWindow != nullptr && dcaSpillSection != nullptr)
        setSizeAt (*dcaSpillWindow, sizeAround (*dcaSpillWindow, *dcaSpillSection));

    for (int layer = 0; layer < 2; ++layer)
        if (userWindows[layer] != nullptr)
            resizeUserWindow (userWindowWidths[layer], layer);
}

void resizeUserWindow (float width, int32_t layer)
{
    if (layer != 0 && layer != 1)
        return;

    userWindowWidths[layer] = width;

    if (userWindows[layer] != nullptr && userSections[layer] != nullptr)
        fitKeepingRightEdge (*userWindows[layer], *userSections[layer], width);
}

void resizeDcaSpillWindow (float width)
{
    if (dcaSpillWindow != nullptr && dcaSpillSection != nullptr)
        fitKeepingRightEdge (*dcaSpillWindow, *dcaSpillSection, width);
}

void restoreToolWindowState (WindowKey key, juce::DocumentWindow& window)
{
    if (! hasStoredPlace (key))
    {
        window.centreWithSize (window.getWidth(), window.getHeight());
    }
    else
    {
        window.restoreWindowStateFromString (storedState (key));

        // A compact view and the RTA window keep the size they were given.
        if (auto size = fixedSize (key); size.has_value() && ! isCompact (key))
            setSizeAt (window, *size);
    }

    markOpen (key);
}

void reopenToolWindows (juce::Component& owner)
{
    const auto isOpen = [] (WindowKey key) { return entryOf (key).actpage->getIndex() > 0; };

    if (isOn (prefs().winrestore))
    {
        showSetupWindow (isOpen (W::setup));
        showRoutingWindow (isOpen (W::rout));

        if (isOpen (W::buses))  openBusesWindow (&owner);
        if (isOpen (W::dcas))   openDcasWindow (&owner);
        if (isOpen (W::usr1))   openUserWindow (&owner, 0);
        if (isOpen (W::usr2))   openUserWindow (&owner, 1);

        for (int slot = 0; slot < 4; ++slot)
            if (isOpen ((WindowKey) ((int) W::fx1 + slot)))
                windowFunctions().showEffectWindow (slot, true);

        if (isOpen (W::meter))  openMeterWindow();
        if (isOpen (W::rta))    openRtaWindow();

        // The snapshots and recorder windows, and the DCA spill, wait for the user.
        entryOf (W::snap).actpage->setIndex (0);
        entryOf (W::rec).actpage->setIndex (0);
    }
    else
    {
        for (int key = (int) W::setup; key < windowKeyCount; ++key)
            prefs().windows[key]->actpage->setIndex (0);
    }

    discoverMixersInBackground();
}

void toggleRtaCompact()
{
    if (rtaWindow == nullptr)
        return;

    if (isOn (prefs().rtacompact))
    {
        rtaWindow->setResizeLimits (300, 100, 10000, 10000);
        setSizeAt (*rtaWindow, rtaCompactSize);
    }
    else
    {
        rtaCompactSize = { rtaWindow->getWidth(), rtaWindow->getHeight() };
        rtaWindow->setResizeLimits (620, 230, 10000, 10000);
        setSizeAt (*rtaWindow, rtaFullSize);
    }
}

juce::Point<int> getRtaCompactSize()
{
    return rtaCompactSize;
}

void installEffectWindows (EffectsContext* context)
{
    effectsContext = context;
}

void installToolWindowFunctions (bool install)
{
    setWindowFunctions (install ? &shellWindowFunctions : nullptr);
}
