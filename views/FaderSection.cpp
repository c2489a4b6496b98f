/*
 * Runs the channel area: a row of ten tabs above a row of channel strips. The mixer and FX pages
 * are built at once; every other page waits behind a LazyPage that calls makePage on first need,
 * and the getters force that build. handleMessage sorts entries by kind: local changes go through
 * routeChange to the built pages and the strips showing the parameter, meter banks go through
 * routeMeters, and group-3 ticks go to the FX page. A tab change writes the tab to the local tree,
 * sets the icons, binds the shown page to the selected channel and adjusts the meter-bank
 * subscriptions.
 */
#include "FaderSection.h"

#include "EffectsTabView.h"
#include "LazyPage.h"

#include "controls/iButton.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/pages/ChannelCompressor.h"
#include "views/pages/ChannelDetails.h"
#include "views/pages/ChannelEq.h"
#include "views/pages/ChannelGate.h"
#include "views/pages/ChannelInput.h"
#include "views/pages/ChannelMixer.h"
#include "views/pages/ChannelOutput.h"
#include "views/pages/ChannelSends.h"
#include "views/pages/MeterIO.h"
#include "views/parts/NameColourSelector.h"
#include "views/strips/ChannelStrip.h"

namespace
{
    /** The tab texts and the roles of their icon pairs, in FaderTab order. */
    struct TabInfo { const char* text; const char* icon; };

    // These indexes are the tab numbers used throughout. mixerTab, effectTab, meterTab, byTab and
    // the case numbers of bindShownPage and makePage all follow this order.
    const TabInfo tabInfos[FaderSection::tabCount] = {
        { "Mixer", "mixer" }, { "Channel", "details" }, { "Input", "input" }, { "Gate", "gate" },
        { "EQ", "eq" }, { "Comp", "compressor" }, { "Sends", "sends" }, { "Main", "output" },
        { "FX", "effect" }, { "Meter", "meter" },
    };

    // The three tabs the code treats specially, as indexes into tabInfos.
    enum : int { mixerTab = 0, effectTab = 8, meterTab = 9 };

    constexpr int tabBarDepth = 36;
    constexpr int tabsWidth = 989;
    constexpr int tabsHeight = 342;
    constexpr int faderMeterGroup = 1;
    constexpr int tickGroup = 3;
    // Strips 0 to 15 are inputs. Strips 16 to 20 are the rest of the area, metered as stereo pairs
    // in routeMeters.
    constexpr int lastInputStrip = 15;
    constexpr int lastAreaStrip = 20;

    int selectedChannel()
    {
        // Returns channel 0 when there is no local tree.
        return localTree != nullptr ? (int) localTree->chan->selidx->getIndex() : 0;
    }

    // A null parameter never matches, even when the entry's data is null.
    bool is (const void* d, const Cparam* p) noexcept
    {
        return p != nullptr && d == p;
    }
}

// Two roles per tab, 20 in all, such as channelTab.mixer.normal and channelTab.mixer.pressed.
// These are the same names the constructor loads for the tab icons.
juce::StringArray FaderSection::picturesOfFirstPaint()
{
    juce::StringArray roles;

    for (const auto& info : tabInfos)
        for (const char* state : { ".normal", ".pressed" })
            roles.add (juce::String ("channelTab.") + info.icon + state);

    return roles;
}

FaderSection::FaderSection (juce::Component* ownerComponent)
    : openNameEditor (&NameColourSelector::open),
      owner (ownerComponent)
{
    setName ("FaderSection");
    setWantsKeyboardFocus (false);

    // The sends layer the strip faders show; takeLayer reads it again when busmaster changes.
    if (localTree != nullptr)
        layer = (int) localTree->busmaster->getIndex();

    // The mixer page is shown first; the effects page also serves the effect windows and their
    // panels, which open without it. The others wait in their places until first shown.
    mixer = std::make_unique<ChannelMixer> (owner);
    effects = EffectsTabView::make (owner);

    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    tabs->setTabBarDepth (tabBarDepth);
    tabs->setOutline (0);
    tabs->setIndent (0);

    for (int t = 0; t < tabCount; ++t)
    {
        juce::Component* page = t == mixerTab ? static_cast<juce::Component*> (mixer.get())
                              : t == effectTab ? static_cast<juce::Component*> (effects.get())
                              : nullptr;

        if (page == nullptr)
        {
            // The LazyPage builds the real page by calling makePage(t) when it is first shown or
            // requested. It captures this, so it must not outlive the section.
            lazyPages[(size_t) t] = std::make_unique<LazyPage> ([this, t]() -> juce::Component& { return makePage (t); });
            page = lazyPages[(size_t) t].get();
        }

        // deleteComponentWhenNotNeeded is false: the section owns every page, and the tabs only
        // show them.
        tabs->addTab (tabInfos[t].text, juce::Colour (0xff3e3e3e), page, false);
    }

    // Tab changes, whether from clicks or from setCurrentTab, reach changeListenerCallback through
    // this listener.
    tabs->getTabbedButtonBar().addChangeListener (this);
    tabs->setCurrentTabIndex (mixerTab);
    addAndMakeVisible (*tabs);

    for (int t = 0; t < tabCount; ++t)
    {
        // The tab button owns its icon as its extra component.
        auto icon = std::make_unique<iButton>();
        const juce::String role = juce::String ("channelTab.") + tabInfos[t].icon;
        icon->setImages (Images::get (role + ".normal"), Images::get (role + ".pressed"));
        // Icons and tab buttons trigger on mouse down, so a press switches the tab at once.
        icon->setTriggeredOnMouseDown (true);
        icon->setSize (tabBarDepth, tabBarDepth);
        icon->addListener (this);
        tabIcons[(size_t) t] = icon.get();

        if (auto* button = tabs->getTabbedButtonBar().getTabButton (t))
        {
            button->setTriggeredOnMouseDown (true);
            // setExtraComponent gives the icon to the button, which deletes it later; tabIcons
            // keeps only a non-owning pointer.
            button->setExtraComponent (icon.release(), juce::TabBarButton::beforeText);
        }
    }

    for (int i = 0; i < stripCount; ++i)
    {
        auto& strip = strips[(size_t) i];
        strip = std::make_unique<ChannelStrip> (owner, i);
        addAndMakeVisible (*strip);
    }

    // The height is the tab area plus one row of strips.
    setSize (tabsWidth, tabsHeight + ChannelStrip::stripHeight);
}

FaderSection::~FaderSection()
{
    // Listeners come off first. Strips and pages are then destroyed in turn, before the tabbed
    // component that still lists the pages but was told never to delete them.
    tabs->getTabbedButtonBar().removeChangeListener (this);

    for (auto* icon : tabIcons)
        if (icon != nullptr)
            icon->removeListener (this);

    for (auto& strip : strips)
        strip.reset();

    meterIO.reset();
    effects.reset();
    eq.reset();
    compressor.reset();
    gate.reset();
    sends.reset();
    output.reset();
    input.reset();
    details.reset();
    mixer.reset();
    tabs.reset();
}

//==============================================================================
int FaderSection::getCurrentTab() const
{
    return tabs->getCurrentTabIndex();
}

void FaderSection::setCurrentTab (int tab)
{
    // Out-of-range tabs are ignored.
    if (tab >= 0 && tab < tabCount)
        tabs->setCurrentTabIndex (tab);
}

void FaderSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const int tab = tabs->getCurrentTabIndex();

    // The local tree holds the shown tab, limited to -1 through 9, where -1 is the index when no
    // tab is current.
    if (localTree != nullptr)
        localTree->chntab->setIndex (juce::jlimit (-1, tabCount - 1, tab));

    for (int t = 0; t < tabCount; ++t)
        tabIcons[(size_t) t]->setToggleState (t == tab, juce::dontSendNotification);

    // Binding the newly shown page may build it first through its getter.
    bindShownPage (tab);

    // The mixer refreshes on every return to it. Opening the meter tab builds MeterIO if needed
    // and resets it.
    if (tab == mixerTab)
        mixer->refresh();
    else if (tab == meterTab)
        getMeterIO().reset();

    if (oscSub != nullptr)
    {
        // Banks 0, 3 and 7 are subscribed on every tab change. Banks 2 and 5 are subscribed only
        // while the meter tab shows, and dropped whenever another tab is chosen.
        for (int bank : { 0, 3, 7 })
            oscSub->subscribeMeterBank (bank);

        for (int bank : { 2, 5 })
        {
            if (tab == meterTab)
                oscSub->subscribeMeterBank (bank);
            else
                oscSub->unsubscribeMeterBank (bank);
        }
    }
}

// Tab 4, for example, builds the EQ page if needed and binds it to the selected channel. The
// already-built page is bound again even though makePage bound it at build.
void FaderSection::bindShownPage (int tab)
{
    const int c = selectedChannel();

    switch (tab)
    {
        case 1: getDetails().setChannel (c); break;
        case 2: getInput().setChannel (c); break;
        case 3: getGate().setChannel (c); break;
        case 4: getEq().setChannel (c); break;
        case 5: getCompressor().setChannel (c); break;
        case 6: getSends().setChannel (c); break;
        case 7: getOutput().setChannel (c); break;
        default: break;    // the mixer, effects and meter tabs show no one channel
    }
}

// The default branch serves tab 9, the only tab other than 1 to 7 that has a LazyPage.
juce::Component& FaderSection::makePage (int tab)
{
    // Built from the trees as they are now, and bound at once to the selected channel, so the
    // page's first paint shows that channel.
    const int c = selectedChannel();

    switch (tab)
    {
        case 1: details = std::make_unique<ChannelDetails> (owner); details->setChannel (c); return *details;
        case 2: input = std::make_unique<ChannelInput> (owner); input->setChannel (c); return *input;
        case 3: gate = std::make_unique<ChannelGate> (owner); gate->setChannel (c); return *gate;
        case 4: eq = std::make_unique<ChannelEq> (owner); eq->setChannel (c); return *eq;
        case 5: compressor = std::make_unique<ChannelCompressor> (owner); compressor->setChannel (c); return *compressor;
        case 6: sends = std::make_unique<ChannelSends> (owner); sends->setChannel (c); return *sends;
        case 7: output = std::make_unique<ChannelOutput> (owner); output->setChannel (c); return *output;
        default: meterIO = std::make_unique<MeterIO> (owner); return *meterIO;
    }
}

// page() makes the LazyPage build through makePage, which fills the member this getter then
// returns.
ChannelDetails& FaderSection::getDetails()          { lazyPages[1]->page(); return *details; }
ChannelInput& FaderSection::getInput()              { lazyPages[2]->page(); return *input; }
ChannelGate& FaderSection::getGate()                { lazyPages[3]->page(); return *gate; }
ChannelEq& FaderSection::getEq()                    { lazyPages[4]->page(); return *eq; }
ChannelCompressor& FaderSection::getCompressor()    { lazyPages[5]->page(); return *compressor; }
ChannelSends& FaderSection::getSends()              { lazyPages[6]->page(); return *sends; }
ChannelOutput& FaderSection::getOutput()            { lazyPages[7]->page(); return *output; }
MeterIO& FaderSection::getMeterIO()                 { lazyPages[9]->page(); return *meterIO; }

// Tabs without a LazyPage, the mixer and FX, count as built; out-of-range tabs count as not built.
bool FaderSection::isPageBuilt (int tab) const
{
    if (tab < 0 || tab >= tabCount)
        return false;

    return lazyPages[(size_t) tab] == nullptr || lazyPages[(size_t) tab]->isBuilt();
}

// Every strip receives the new layer, rebinds to its own channel and repaints.
void FaderSection::takeLayer()
{
    if (localTree != nullptr)
        layer = (int) localTree->busmaster->getIndex();

    for (auto& strip : strips)
    {
        strip->setLayer (layer);
        strip->setChannel (strip->getChannel());
        strip->repaint();
    }
}

void FaderSection::refresh()
{
    takeLayer();
}

//==============================================================================
void FaderSection::toPage (Receiver r, const ChangeEntry& e)
{
    // onRoute, when set, hears every routing, even to a page not yet built; -1 stands for no
    // strip.
    if (onRoute != nullptr)
        onRoute (r, -1);

    // A page not built yet reads the trees when it is: it needs no entry before.
    switch (r)
    {
        case Receiver::details: if (details != nullptr) details->handleMessage (e); break;
        case Receiver::input: if (input != nullptr) input->handleMessage (e); break;
        case Receiver::gate: if (gate != nullptr) gate->handleMessage (e); break;
        case Receiver::eq: if (eq != nullptr) eq->handleMessage (e); break;
        case Receiver::compressor: if (compressor != nullptr) compressor->handleMessage (e); break;
        case Receiver::sends: if (sends != nullptr) sends->handleMessage (e); break;
        case Receiver::output: if (output != nullptr) output->handleMessage (e); break;
        // The FX and mixer pages are built in the constructor, so they need no null check here.
        case Receiver::effect: effects->handleMessage (e); break;
        case Receiver::meters: if (meterIO != nullptr) meterIO->handleMessage (e); break;
        case Receiver::mixer: mixer->handleMessage (e); break;
        // Strips are reached only through toStrip.
        case Receiver::strip: break;
    }
}

void FaderSection::toStrip (int i, const ChangeEntry& e)
{
    // Indexes outside the strip row are dropped before onRoute hears of them.
    if (i < 0 || i >= stripCount)
        return;

    if (onRoute != nullptr)
        onRoute (Receiver::strip, i);

    strips[(size_t) i]->handleMessage (e);
}

void FaderSection::toAllStrips (const ChangeEntry& e)
{
    for (int i = 0; i < stripCount; ++i)
        toStrip (i, e);
}

void FaderSection::toShownPage (const ChangeEntry& e)
{
    // Tabs 0 and 8 map to strip, which toPage ignores, and the test below skips them anyway. Tab 9
    // sends the entry to MeterIO when it has been built.
    static constexpr Receiver byTab[tabCount] = {
        Receiver::strip, Receiver::details, Receiver::input, Receiver::gate, Receiver::eq,
        Receiver::compressor, Receiver::sends, Receiver::output, Receiver::strip, Receiver::meters,
    };

    const int tab = getCurrentTab();

    // With no tab shown, getCurrentTab returns -1 and nothing is sent.
    if (tab > 0 && tab < tabCount && tab != effectTab)
        toPage (byTab[tab], e);
}

bool FaderSection::handleMessage (const ChangeEntry& e)
{
    switch (e.kind)
    {
        case changeLocal:
            routeChange (e);
            break;

        case changeMeter:
            if (e.group == faderMeterGroup)
                routeMeters (e);
            break;

        case changeTick:
            // Only group 3 ticks go on, and only to the FX page.
            if (e.group == tickGroup)
                toPage (Receiver::effect, e);
            break;

        default:
            break;
    }

    // Every path returns false, so the section never consumes an entry.
    return false;
}

void FaderSection::routeAsMix (const ChangeEntry& e)
{
    const int i = e.index;

    // Pan changes of area strips 0 to 20 also reach the mixer page; every entry routed here
    // reaches the output page.
    if (i <= lastAreaStrip && mixerTree != nullptr && is (e.data, mixerTree->channels[i]->mix->pan))
        toPage (Receiver::mixer, e);

    toPage (Receiver::output, e);
}

void FaderSection::routeChange (const ChangeEntry& e)
{
    // The details page, when built, sees every local change before the group routing below.
    toPage (Receiver::details, e);

    const int i = e.index;
    const void* d = e.data;

    switch (e.group)
    {
        case kindStripConfig:
            // Config changes of area strips go to that strip and the input page; other strips' go
            // to the output and sends pages. The mixer page sees both.
            if (i <= lastAreaStrip)
            {
                toStrip (i, e);
                toPage (Receiver::input, e);
            }
            else
            {
                toPage (Receiver::output, e);
                toPage (Receiver::sends, e);
            }

            toPage (Receiver::mixer, e);

            // Views bound to the selected channel rebind on its notification, so a changed name
            // or colour reaches every one of them.
            if (localTree != nullptr && i == selectedChannel())
                localTree->chan->selidx->notifyChanged();

            // A DCA colour change also fires the newdcacolor preference, so it reaches every strip
            // along that preference's path.
            if (mixerTree != nullptr && i >= ChannelIndex::firstDca && i < ChannelIndex::firstDca + ChannelIndex::dcaCount
                && is (d, mixerTree->dcas[i - ChannelIndex::firstDca]->config->color))
                mixerTree->localPrefs->newdcacolor->notifyChanged();
            break;

        case kindInsert:
            toPage (Receiver::effect, e);
            // An insert change reaches the FX page and then every page a preamp change reaches.
            [[fallthrough]];
        case kindPreamp:
            toPage (Receiver::mixer, e);
            toPage (Receiver::input, e);
            toPage (Receiver::eq, e);
            break;

        case kindHeadamp:
            toPage (Receiver::mixer, e);
            toPage (Receiver::input, e);
            break;

        case kindGate:
            toPage (Receiver::mixer, e);
            toPage (Receiver::gate, e);
            break;

        case kindDynamics:
            toPage (Receiver::mixer, e);
            toPage (Receiver::compressor, e);
            break;

        case kindSideChainFilter:
            toPage (Receiver::gate, e);
            toPage (Receiver::compressor, e);
            break;

        case kindParametricEq:
        case kindEqBand:
        case kindGraphicEq:
            toPage (Receiver::mixer, e);
            toPage (Receiver::eq, e);
            break;

        case kindStatus:
            toPage (Receiver::eq, e);
            break;

        case kindSend:
            if (i <= lastAreaStrip && mixerTree != nullptr)
            {
                // A strip's fader shows one send: the one of the sends-on-fader layer.
                auto& mix = *mixerTree->channels[i]->mix;

                // Finds which send, among the first 10, the parameter is. Only the send matching
                // the current layer goes to the strip: with layer 2, a change of send 2 does and
                // one of send 4 does not.
                for (int s = 0; s < mix.sendCount && s < 10; ++s)
                {
                    if (is (d, mix.sends[s]->level))
                    {
                        if (s == layer)
                            toStrip (i, e);

                        break;
                    }
                }
            }

            toPage (Receiver::mixer, e);
            toPage (Receiver::sends, e);
            break;

        case kindMix:
        case kindAutomix:
            if (i <= lastAreaStrip)
                toStrip (i, e);

            routeAsMix (e);
            break;

        case kindDca:
        case kindMuteGroups:
        case kindPrefs:
        case kindAutomixEnable:
            // These settings can affect any strip, so all strips receive them.
            toAllStrips (e);
            routeAsMix (e);
            break;

        case kindStereoLink:
            // Link changes of inputs 0 to 15 go to the input page, and bus links go to the sends
            // page.
            if (i <= lastInputStrip)
                toPage (Receiver::input, e);
            else if (i >= ChannelIndex::firstBus && i < ChannelIndex::firstBus + ChannelIndex::busCount)
                toPage (Receiver::sends, e);    // the sends page pans a linked bus pair

            toPage (Receiver::mixer, e);
            break;

        case kindSoloSwitches:
            // Each area strip whose solo switch is the changed parameter receives the entry.
            if (mixerTree != nullptr)
                for (int s = 0; s <= lastAreaStrip; ++s)
                    if (is (d, mixerTree->stat->soloSwitches[s]))
                        toStrip (s, e);
            break;

        case kindAction:
            // Acts only while editname is nonzero, and clears it to 0 before opening the editor,
            // so each request opens the editor once.
            if (mixerTree != nullptr && is (d, mixerTree->action->editname) && mixerTree->action->editname->getIndex() != 0)
            {
                mixerTree->action->editname->setIndex (0);
                openNameEditorForSelection();
            }
            break;

        case kindLocal:
            routeLocal (e);
            toPage (Receiver::effect, e);
            break;

        case kindLocalPrefs:
            toPage (Receiver::sends, e);

            if (mixerTree != nullptr)
            {
                auto& prefs = *mixerTree->localPrefs;

                if (is (d, prefs.fdrfine) || is (d, prefs.invertmutes) || is (d, prefs.newdcacolor))
                {
                    toAllStrips (e);
                }
                else if (is (d, prefs.mousewheeloff))
                {
                    // mousewheeloff re-lays out every fader and the tab component rather than
                    // passing the entry on.
                    for (auto& strip : strips)
                        strip->fader.resized();

                    tabs->resized();
                }
            }
            break;

        case kindFxUnit:
            // The input page's insert tile names the effect in its slot.
            toPage (Receiver::effect, e);
            toPage (Receiver::input, e);
            break;

        case kindFxParams:
            toPage (Receiver::effect, e);
            break;

        default:
            break;
    }
}

// Tests the changed parameter in turn: layer, selection, network status, then sync. Anything else
// reaches the EQ page, and only while tab 4 shows.
void FaderSection::routeLocal (const ChangeEntry& e)
{
    if (localTree == nullptr)
        return;

    const void* d = e.data;
    auto& network = *localTree->setup->network;

    if (is (d, localTree->busmaster))
    {
        takeLayer();
    }
    else if (is (d, localTree->chan->selidx))
    {
        // The shown page rebinds to the new channel and every strip receives the entry.
        bindShownPage (getCurrentTab());
        toAllStrips (e);

        // The subscription of bank 0 carries the selected channel.
        if (oscSub != nullptr)
            oscSub->subscribeMeterBank (0);

        repaint();
    }
    else if (is (d, network.status))
    {
        // On connecting, the tab callback runs again to renew the meter subscriptions. The title
        // is rewritten on every status entry.
        if (network.status->getIndex() == connectionConnected)
            changeListenerCallback (nullptr);

        writeTitle();
    }
    else if (is (d, network.sync))
    {
        // A nonzero sync brings the owner window to the front and gives it keyboard focus.
        if (network.sync->getIndex() != 0 && owner != nullptr)
        {
            owner->toFront (false);
            owner->grabKeyboardFocus();
        }
    }
    else if (getCurrentTab() == 4)
    {
        toPage (Receiver::eq, e);
    }
}

// Composes the window title from the device name and address when connected, or from a
// not-connected note otherwise.
void FaderSection::writeTitle()
{
    title = "Sonder Edit ";

    if (osc::OscCom::isConnected() && localTree != nullptr)
    {
        auto& network = *localTree->setup->network;
        title << "[" << network.xname->getString() << ", IP: " << network.ipaddr->getString() << "]";
    }
    else
    {
        title << "[Device: (Not Connected)]";
    }

    // The keep-alive re-posts an unchanged status every 2 s; only a new text redraws the window.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this && window->getName() != title)
    {
        window->setName (title);
        window->repaint();
    }
}

// Needs the mixer tree, an editor function and a selected channel inside the strip range. The
// editor opens against the mixer page's screen bounds.
void FaderSection::openNameEditorForSelection()
{
    if (mixerTree == nullptr || openNameEditor == nullptr)
        return;

    const int c = selectedChannel();

    if (c < 0 || c >= ChannelIndex::stripCount)
        return;

    if (auto* config = mixerTree->channels[c]->config)
        openNameEditor (*config, mixer->getScreenBounds());
}

void FaderSection::routeMeters (const ChangeEntry& e)
{
    // Null data drops the entry before any routing, including to the shown page.
    const auto* values = static_cast<const MeterValue*> (e.data);

    if (values == nullptr)
        return;

    switch (e.index)
    {
        case 1:
            // Bank 1: inputs read values[s], and the stereo strips read pairs from 16. Strip 18,
            // for example, has k = 2 and reads values[20] and values[21].
            for (int s = 0; s <= lastInputStrip; ++s)
                strips[(size_t) s]->fader.setLevel (0, values[s]);

            // The returns are stereo: a pair of values each.
            for (int s = lastInputStrip + 1; s <= lastAreaStrip; ++s)
            {
                const int k = s - (lastInputStrip + 1);
                strips[(size_t) s]->fader.setLevel (0, values[16 + 2 * k]);
                strips[(size_t) s]->fader.setLevel (1, values[17 + 2 * k]);
            }
            break;

        case 7:
            // Bank 7 goes to the output page and gives inputs 0 to 15 their gain reduction from
            // values[s].
            toPage (Receiver::output, e);

            for (int s = 0; s <= lastInputStrip; ++s)
                strips[(size_t) s]->fader.setGainReduction (0, values[s]);
            break;

        case 6:
            toPage (Receiver::mixer, e);
            break;

        case 3:
            toPage (Receiver::effect, e);
            break;

        default:
            break;
    }

    // Every bank also reaches the page currently shown, when that page takes entries.
    toShownPage (e);
}

//==============================================================================
void FaderSection::buttonClicked (juce::Button* button)
{
    // A press on a tab's icon selects that tab, just as a press on the tab button does.
    for (int t = 0; t < tabCount; ++t)
        if (button == tabIcons[(size_t) t])
            setCurrentTab (t);
}

bool FaderSection::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // A bare Escape returns to the mixer tab.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
        setCurrentTab (mixerTab);

    // The key travels on to the parents all the same.
    return false;
}

void FaderSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void FaderSection::resized()
{
    // The tabs start 1 px down. The strips follow in one row at y = 342, with strip 2 at x = 1 + 2
    // × stripWidth.
    tabs->setBounds (0, 1, tabsWidth, tabsHeight);

    for (int i = 0; i < stripCount; ++i)
        strips[(size_t) i]->setBounds (1 + ChannelStrip::stripWidth * i, tabsHeight, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
}
