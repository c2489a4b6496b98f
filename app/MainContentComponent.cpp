#include "MainContentComponent.h"

#include "CommandKeyListener.h"
#include "CommandTable.h"
#include "DefaultLookAndFeel.h"
#include "EffectPresetHooks.h"
#include "EffectsTab.h"
#include "KeymapComponent.h"
#include "MainContentViewport.h"
#include "ShellHolders.h"
#include "ShellPresetFunctions.h"
#include "ToolWindows.h"
#include "setup/files/PresetStore.h"

#include "controls/meters/FrameRepaint.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/settings/Settings.h"
#include "setup/MixerDiscovery.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

namespace
{
    constexpr int baseWidth = 1154;
    constexpr int baseHeight = 712;
    constexpr int mainSectionWidth = 166;

    // How long each thread may take to stop at exit. Every wait of theirs ends on a stop
    // request, so these limits are never reached in a normal run.
    constexpr int subscriptionStopMs = 500;
    constexpr int transferStopMs = 10000;
    constexpr int queueStopMs = 2000;

    /** Publishes an owned link or model object through its global pointer. */
    template <typename Object, typename Global>
    Object& publish (std::unique_ptr<Object>& owner, std::unique_ptr<Object> object, Global*& global)
    {
        owner = std::move (object);
        global = owner.get();
        return *owner;
    }

    /** Takes an owned link or model object off its global pointer, then deletes it. */
    template <typename Object, typename Global>
    void unpublish (std::unique_ptr<Object>& owner, Global*& global)
    {
        if (global == owner.get())
            global = nullptr;

        owner.reset();
    }
}

//==============================================================================
MainContentComponent::MainContentComponent (juce::DocumentWindow* window)
    : mainWindow (window),
      pacing ([this] { return link != nullptr && link->isTransferring(); },
              [this] (const ChangeEntry& entry) { fanOut.dispatch (entry); })
{
    // 1. The tooltips are served by a member (which makes the tooltip window where a tip can
    // show); the content paints every pixel of itself.
    setOpaque (true);

    // The content holds the keyboard focus that no clicked control holds (the window's focus
    // order names no default), so typed keys go to the command keys, never into a text box.
    setWantsKeyboardFocus (true);

    // 2. The look and feel of every component on the desktop.
    lookAndFeel = std::make_unique<DefaultLookAndFeel>();
    lookAndFeel->applyColourScheme();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    // 3-6. The link gets the connection page, which must exist first. The link opens its
    // connection at once, so its receive thread runs from here on.
    connectPage = std::make_unique<ConnectPage>();
    publish (link, std::make_unique<osc::OscCom> (connectPage.get()), oscCom);
    link->onTransferEnded = [this] { pacing.release(); };
    publish (subscriptions, std::make_unique<OscSub> (this), oscSub);
    publish (presets, std::make_unique<Cpreset>(), presetStore);

    // The main section's preset menus, copy and paste. A saver that assembles its file in the
    // store's buffer overwrites the copied strip, so "Paste" goes dark.
    presetMenus = std::make_unique<ShellPresetFunctions>();
    setPresetFunctions (presetMenus.get());
    presets->onCopyOverwritten = [this]
    {
        if (mainSection != nullptr)
            mainSection->setPasteLit (false);
    };

    // The effects' shared state, before any view that may hold a slot's panel; its preset
    // buttons reach the file layer's savers and loaders through these hooks.
    effects = std::make_unique<EffectsContext>();
    effects->presetFiles = shellEffectPresetFiles();
    effects->commandKeys = &commandKeyListener();
    installEffectsTab (effects.get());
    installEffectWindows (effects.get());

    // The beat's tick steps nothing but the tap lights: the link posts it while one can be seen.
    effects->tapTempo.reportTicksWanted ([] (bool wanted)
    {
        if (oscSub != nullptr)
            oscSub->setTicksWanted (wanted);
    });

    // 7-8. The trees, then the setup pages' copy of the mixer's preferences and its addresses
    // as texts. No queue exists yet: the changes this posts are dropped, which is all right,
    // since every view reads the current values when it is built.
    createTrees();
    auto& prefsCopy = *dynamic_cast<Cprefs*> (localTree->setup->prefs);
    prefsCopy.copyValuesFrom (*mixerTree->prefs);
    Cprefs::formatLanAddresses (prefsCopy, localTree->setup->network->lanip);
    Cprefs::formatIsAddresses (prefsCopy, localTree->setup->network->isip);

    // 9-10. The channel area in its viewport, and the main section above it.
    buildViewArea();

    // 11. The setup and snapshot pages.
    for (int kind = 0; kind < 3; ++kind)
        lanSetupPages[kind] = std::make_unique<LanSetup> (kind);

    mixerSetupPage = std::make_unique<MixerSetup>();
    guiSetupPage = std::make_unique<GuiSetup>();
    monitorSetupPage = std::make_unique<MonitorSetup>();
    snapshotControl = std::make_unique<Csnapshotcontrol> (this);

    // 12. The queue, whose every change comes back here as a message.
    auto& changeQueue = publish (queue, std::make_unique<CmessageQueue> (this), messageQueue);
    changeQueue.setMixerRoot (mixerTree);
    changeQueue.setHooks ({ sendThroughConnection, [] (const ChangeEntry& entry) { emulateChange (entry); }, {} });
    changeQueue.addChangeListener (this);

    // 13. From here on, every change is sent, applied and fanned out at once.
    subscriptions->startThread();
    changeQueue.startThread();

    // 14.
    faderSection->setOpaque (true);
    mainSection->setOpaque (true);
    faderSection->setSize (baseWidth, baseHeight);
    mainSection->setSize (mainSectionWidth, baseHeight);
    setSize (baseWidth, baseHeight);

    // 15-16. The settings, or the default state written as a new file; then every strip's name
    // and colour once more, so each view shows them even where the load changed nothing.
    startModel();

    // 17-18.
    currentModelClass = juce::jlimit (0, 3, mixerTree->localPrefs->xmodel->getIndex());

    for (int kind = 0; kind < 6; ++kind)
        routingPages[kind] = std::make_unique<Routing> (kind);

    // 19-20. The contents of the tool windows.
    setupModule = std::make_unique<SetupModule>();
    routingModule = std::make_unique<RoutingModule>();
    recorderControl = std::make_unique<RecorderControl> (this);
    rtaPage = std::make_unique<RtaPage> (this);
    mainSoloMeter = std::make_unique<MainSoloMeter>();

    // 21-23.
    mixerTree->localPrefs->activedca->notifyChanged();
    faderSection->changeListenerCallback (nullptr);

    keymapComponent = std::make_unique<KeymapComponent> (*this);
    addChildComponent (*keymapComponent);
}

void MainContentComponent::buildViewArea()
{
    faderSection = std::make_unique<FaderSection> (this);
    addAndMakeVisible (*faderSection);
    viewport = std::make_unique<MainContentViewport> (juce::String(), *this);
    addAndMakeVisible (*viewport);
    mainSection = std::make_unique<MainSection> (this);
    mainSection->setAlwaysOnTop (true);
    addAndMakeVisible (*mainSection);

    viewport->setViewedComponent (faderSection.get(), false);
    viewport->setWantsKeyboardFocus (false);
    viewport->setSize (getWidth(), getHeight());
    viewport->setViewPosition (0, 0);
    viewport->setScrollBarsShown (false, true, false, false);
    viewport->setScrollBarThickness (6);

    for (auto* bar : { &viewport->getHorizontalScrollBar(), &viewport->getVerticalScrollBar() })
    {
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff00b5f6));
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff111111));
        bar->setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff111111));
    }
}

MainContentComponent::~MainContentComponent()
{
    stopThreads();

    // The threads are gone, so the trees no longer change under the save; a text the queue was
    // applying (a scene loaded just before the quit) is applied to its end first, so the file
    // never keeps half of it.
    queue->finishTextAfterStop();
    saveSettings();

    deletePagesAndLink();

    keymapComponent.reset();

    // The effects tab goes with the channel area below; no window function reaches the effect
    // windows from here on, and no later channel area is built on this context.
    installEffectWindows (nullptr);
    installEffectsTab (nullptr);

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // The members follow: the tooltip window, the main section, the channel area, the viewport
    // and the look and feel.
}

void MainContentComponent::stopThreads()
{
    // Threads stop before anything they use goes. The subscription thread first, so that no
    // lost-link question opens meanwhile; then a running transfer, whose closing steps still use
    // the queue, the subscriptions and the connection; the queue last. A start-up discovery
    // still probing ends first.
    //
    // The connection's receive thread runs on until the link goes (deletePagesAndLink): while
    // connected it still posts the mixer's messages and node lines to the queue and fills the
    // link's meter inbox, and it posts everything else to the link controller on this thread.
    // That relies on the order there: the link goes before the queue, so every post finds the
    // queue (a stopped queue takes entries without waiting and frees them when it goes); the
    // inbox is the link's own and outlives the connection; and this thread handles nothing more
    // before the controller goes.
    finishBackgroundDiscovery();
    subscriptions->stopThread (subscriptionStopMs);
    link->stopThread (transferStopMs);
    queue->stopThread (queueStopMs);
}

void MainContentComponent::deletePagesAndLink()
{
    queue->removeChangeListener (this);

    // Each holder is empty before its object goes (unique_ptr::reset), so nothing a destructor
    // reaches finds an object half gone. The subscriptions' end still unsubscribes the meters
    // at the mixer through the connection, and a transfer that ended may have left entries in
    // the queue, which frees their payloads: subscriptions, link, queue.
    unpublish (subscriptions, oscSub);
    unpublish (link, oscCom);
    unpublish (queue, messageQueue);

    setPresetFunctions (nullptr);
    presetMenus.reset();
    if (presets != nullptr)
        presets->onCopyOverwritten = nullptr;

    unpublish (presets, presetStore);
    setupModule.reset();
    routingModule.reset();
    recorderControl.reset();
    rtaPage.reset();
    mainSoloMeter.reset();
    busSection.reset();
    dcaSection.reset();
    userSections[0].reset();
    userSections[1].reset();
    dcaSpillSection.reset();
    connectPage.reset();

    for (auto& page : lanSetupPages)
        page.reset();

    mixerSetupPage.reset();
    guiSetupPage.reset();
    monitorSetupPage.reset();
    snapshotControl.reset();

    for (auto& page : routingPages)
        page.reset();
}

//==============================================================================
void MainContentComponent::handleMessage (const juce::Message& message)
{
    if (const auto* received = dynamic_cast<const MyMessage*> (&message))
        pacing.take (*received);
}

void MainContentComponent::parentHierarchyChanged()
{
    // On the screen, the window's display frames take the meter values; off it, the link hands
    // them on in messages of their own.
    if (link != nullptr)
        link->setMetersTakenAtFrames (getPeer() != nullptr);
}

void MainContentComponent::takeMetersAtFrame()
{
    if (link == nullptr)
        return;

    const bool came = link->takeMeters ([this] (int bank, const MeterValue* values, int count)
    {
        if (OscSub::storeMeterBank (bank, values, count))
            fanOut.dispatch (meterBankEntry (bank));
    });

    // The rows the values moved are asked for now, so this frame paints them.
    if (came)
        FrameRepaint::flushAll();
}

void MainContentComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

void MainContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void MainContentComponent::resized()
{
    // The viewport calls this while it is being set up, before the main section exists.
    if (viewport == nullptr || faderSection == nullptr || mainSection == nullptr)
        return;

    viewport->setBounds (getLocalBounds());

    // The main section stands at the channel area's right end, or at the right edge of the
    // window when the window is narrower than the area. It is not inside the viewport, so the
    // edge does not move with a scroll: counting the scroll in would push the section out of the
    // window while the channel area is scrolled to the right.
    const auto globalScale = juce::Desktop::getInstance().getGlobalScaleFactor();
    const float divisor = globalScale > 3.0f ? globalScale : 1.0f;
    const float end = (float) faderSection->getWidth() / divisor - (float) mainSection->getWidth();
    const int limit = getWidth() - mainSection->getWidth();

    mainSection->setTopLeftPosition (end > (float) limit ? limit : (int) end, 0);
}

juce::Viewport& MainContentComponent::getViewport() const noexcept
{
    return *viewport;
}

//==============================================================================
juce::ApplicationCommandTarget* MainContentComponent::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void MainContentComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (auto& row : commandTable)
        commands.add (row.id);
}

void MainContentComponent::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (const auto* row = findCommandRow (commandID))
        describeCommand (*row, result);
}

bool MainContentComponent::perform (const InvocationInfo& info)
{
    return performCommand (info.commandID, { *faderSection, *mainSection, *this });
}
