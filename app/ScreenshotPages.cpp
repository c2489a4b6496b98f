#include "Screenshots.h"

#include "CommandManager.h"
#include "EffectEditorSheet.h"

#include "MainContentComponent.h"
#include "MainWindow.h"
#include "ToolWindows.h"

#include "ShellHolders.h"
#include "model/mixer/MixerTree.h"
#include "app/ShellHolders.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/PrefsNodes.h"
#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/ScratchFolder.h"
#include "model/queue/LinkState.h"
#include "setup/LanSetup.h"
#include "setup/MonitorSetup.h"
#include "GuiScaleSelect.h"
#include "controls/Cuserchnselect.h"
#include "controls/Cutilityselect.h"
#include "controls/UserDcaSelect.h"
#include "controls/WindowFunctions.h"
#include "setup/MixerSetup.h"
#include "setup/GuiSetup.h"
#include "setup/KeymapEditor.h"
#include "views/pages/ChannelCompressor.h"
#include "views/pages/ChannelDetails.h"
#include "views/pages/ChannelGate.h"
#include "views/pages/ChannelInput.h"
#include "views/strips/ChannelStrip.h"
#include "views/strips/MixerStrip.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"
#include "views/pages/ChannelOutput.h"
#include "views/pages/ChannelSends.h"
#include "views/pages/ChannelGeq.h"
#include "views/pages/MeterIO.h"
#include "link/MeterBank.h"
#include "views/pages/ChannelPeq.h"
#include "views/parts/NameColourSelector.h"
#include "controls/FxRotary.h"
#include "effects/Cfxinfobox.h"
#include "effects/Cfxrackselect.h"
#include "effects/EffectPages.h"
#include "effects/editors/TableEffectEditor.h"
#include "model/effects/EffectTable.h"
#include "setup/files/SceneFiles.h"
#include "views/Routing.h"
#include "views/RtaPage.h"
#include "views/routing/RoutingPresetSelect.h"
#include "setup/files/Cpasteselect.h"
#include "setup/files/Cpresetselect.h"
#include "views/routing/TapSelector.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

// The pages that tools/screenshots.sh captures, in order. A window or page that can be opened
// adds one row: its name, how to open it and, when it stays open otherwise, how to close it.

namespace
{
    std::unique_ptr<juce::AlertWindow> box;

    /** A message box as the framework's message-box calls build it, through the look and feel. */
    std::function<void()> showBox (juce::MessageBoxIconType icon, const char* title, const char* text,
                                   juce::StringArray buttons)
    {
        return [=]
        {
            auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
            box.reset (lookAndFeel.createAlertWindow (title, text, buttons[0], buttons[1], buttons[2],
                                                      icon, buttons.size(), nullptr));
            box->setVisible (true);
        };
    }

    void closeBox()
    {
        box.reset();
    }

    /** The framework's own file chooser, as the program shows it to load a scene where no
        platform dialog is installed, on a folder of two scenes of its own. */
    struct ShownChooser
    {
        ShownChooser()
        {
            box.centreAroundComponent (nullptr, 600, 460);
            box.setVisible (true);
        }

        /** Whether the browser's reading of the folder has listed both scenes. */
        bool listed() const
        {
            for (auto* child : browser.getChildren())
                if (auto* list = dynamic_cast<juce::ListBox*> (child); list != nullptr && list->getModel() != nullptr)
                    return list->getModel()->getNumRows() >= 2;

            return false;
        }

        /** The folder with two scenes written in it: before the browser that reads it. */
        static juce::File withScenes (const juce::File& emptyFolder)
        {
            for (const char* name : { "rehearsal.scn", "show.scn" })
            {
                const juce::String text ("/ch/01/mix/on ON\n");
                fileAccess::replaceFile (emptyFolder.getChildFile (name), text.toRawUTF8(), text.getNumBytesAsUTF8());
            }

            return emptyFolder;
        }

        // Removed with its scenes when the chooser goes.
        const fileAccess::ScratchFolder made { juce::File::getSpecialLocation (juce::File::tempDirectory), "sonder-chooser" };
        const juce::File folder = withScenes (made.getFile());
        juce::WildcardFileFilter filter { "*.scn", "*", "Scenes" };
        juce::FileBrowserComponent browser { juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                             folder.getChildFile ("show.scn"), &filter, nullptr };
        juce::FileChooserDialogBox box { "Load scene", {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId) };
    };

    std::unique_ptr<ShownChooser> chooser;

    /** A channel page on its own in a window, as the channel area will show it. */
    std::unique_ptr<juce::DocumentWindow> pageWindow;
    std::function<void (int)> bindPage;

    template <class Page>
    std::function<void()> showPage (const char* title, int channel)
    {
        return [title, channel]
        {
            auto page = std::make_unique<Page> (nullptr);
            auto* shown = page.get();
            bindPage = [shown] (int c) { shown->setChannel (c); };
            pageWindow = std::make_unique<juce::DocumentWindow> (title, juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (page.release(), true);
            bindPage (channel);
            pageWindow->setVisible (true);
        };
    }

    /** Ready once the link is up (the stand-in mixer, when there is one) and the first full
        transfer has ended: the page reads the mixer's values again. Without a mixer the capture
        waits out its limit and shows the offline state. */
    std::function<bool()> boundWhenConnected (int channel)
    {
        return [channel]
        {
            if (! osc::LinkState::isConnected())
                return false;

            // The progress window closes on its own timer a little after the transfer thread ends.
            if (oscCom != nullptr && (oscCom->isThreadRunning()
                                      || (oscCom->getAlertWindow() != nullptr && oscCom->getAlertWindow()->isShowing())))
                return false;

            if (bindPage != nullptr)
                bindPage (channel);

            return true;
        };
    }

    /** Channel strips of every kind side by side (inputs, one under a send layer, returns, a bus,
        an effect send, the main strip and a DCA), as the channel area and the panels show them. */
    class StripRow : public juce::Component
    {
    public:
        StripRow()
        {
            const struct { int channel, layer; } shown[] = { { 0, 10 }, { 1, 10 }, { 2, 2 }, { 16, 10 }, { 17, 10 },
                                                            { 21, 10 }, { 27, 10 }, { 31, 10 }, { 32, 10 } };

            for (const auto& s : shown)
            {
                strips.push_back (std::make_unique<ChannelStrip> (nullptr, s.channel));
                strips.back()->setLayer (s.layer);
                addAndMakeVisible (*strips.back());
            }

            bind();
            setSize (4 + ChannelStrip::stripWidth * (int) strips.size(), ChannelStrip::stripHeight);
        }

        void bind()
        {
            for (auto& s : strips)
                s->setChannel (s->getChannel());
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        void resized() override
        {
            for (size_t i = 0; i < strips.size(); ++i)
                strips[i]->setBounds (2 + ChannelStrip::stripWidth * (int) i, 0, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
        }

        std::vector<std::unique_ptr<ChannelStrip>> strips;
    };

    std::function<void()> showStrips()
    {
        return []
        {
            auto row = std::make_unique<StripRow>();
            auto* shown = row.get();
            bindPage = [shown] (int) { shown->bind(); };
            pageWindow = std::make_unique<juce::DocumentWindow> ("Strips", juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (row.release(), true);
            pageWindow->setVisible (true);
        };
    }

    /** Mixer strips of every kind side by side (a linked input pair, the aux, an effect return,
        a bus, an effect send and the main strip), as the "Mixer" tab shows them. */
    class MixerStripRow : public juce::Component
    {
    public:
        MixerStripRow()
        {
            for (int channel : { 0, 1, 16, 17, 21, 27, 31 })
            {
                strips.push_back (std::make_unique<MixerStrip> (nullptr, channel));
                addAndMakeVisible (*strips.back());
            }

            setSize (4 + MixerStrip::stripWidth * (int) strips.size(), MixerStrip::stripHeight);
        }

        void bind()
        {
            for (auto& s : strips)
                s->refresh();
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        void resized() override
        {
            for (size_t i = 0; i < strips.size(); ++i)
                strips[i]->setBounds (2 + MixerStrip::stripWidth * (int) i, 0, MixerStrip::stripWidth, MixerStrip::stripHeight);
        }

        std::vector<std::unique_ptr<MixerStrip>> strips;
    };

    std::function<void()> showMixerStrips()
    {
        return []
        {
            auto row = std::make_unique<MixerStripRow>();
            auto* shown = row.get();
            bindPage = [shown] (int) { shown->bind(); };
            pageWindow = std::make_unique<juce::DocumentWindow> ("Mixer strips", juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (row.release(), true);
            pageWindow->setVisible (true);
        };
    }

    void closePage()
    {
        bindPage = nullptr;
        pageWindow.reset();
    }

    /** The application commands with their keys, as the framework's key editor lists them, every
        category opened. */
    void showCommandKeys()
    {
        auto editor = std::make_unique<juce::KeyMappingEditorComponent> (*getCommandManager()->getKeyMappings(), true);
        editor->setSize (600, 980);

        for (auto* child : editor->getChildren())
            if (auto* tree = dynamic_cast<juce::TreeView*> (child))
                if (auto* root = tree->getRootItem())
                    for (int i = 0; i < root->getNumSubItems(); ++i)
                        root->getSubItem (i)->setOpen (true);

        pageWindow = std::make_unique<juce::DocumentWindow> ("Keys", juce::Colour (0xff3e3e3e), 0);
        pageWindow->setUsingNativeTitleBar (false);
        pageWindow->setTitleBarHeight (0);
        pageWindow->setContentOwned (editor.release(), true);
        pageWindow->setVisible (true);
    }

    /** The main content, which the strip windows hand to their panels. */
    juce::Component* mainContent()
    {
        auto* application = dynamic_cast<NorvoApplication*> (juce::JUCEApplication::getInstance());
        auto* window = application != nullptr ? application->getMainWindow() : nullptr;
        return window != nullptr ? &window->getMainContent() : nullptr;
    }

    /** The main window with a channel page shown for a selected strip; close goes back to the
        mixer overview and the first strip. */
    Screenshots::Page mainWindowTab (const char* name, int tab, int channel)
    {
        const auto show = [] (int shownTab, int selected)
        {
            if (auto* content = dynamic_cast<MainContentComponent*> (mainContent()))
            {
                localTree->chan->selidx->setIndex (selected);
                content->getFaderSection().setCurrentTab (shownTab);
            }
        };

        return { name, [show, tab, channel] { show (tab, channel); }, [show] { show (0, 0); } };
    }

    /** The main window with the main section on a sends-on-fader layer; back to "Main LR" after. */
    Screenshots::Page mainSectionLayer (const char* name, int layer)
    {
        const auto show = [] (int shown)
        {
            if (auto* content = dynamic_cast<MainContentComponent*> (mainContent()))
                content->getMainSection().setLayer (shown);
        };

        return { name, [show, layer] { show (layer); }, [show] { show (MainSection::mainLayer); } };
    }

    /** A tool window opened as the user opens it; closed without changing its saved flags. */
    std::function<void()> openTool (void (*open) (juce::Component*))
    {
        return [open] { open (mainContent()); };
    }

    void closeTools()
    {
        closeToolWindows (false);
    }

    /** User 2 with a row of every kind of strip, an empty slot among them, in mixer view. */
    void openFilledUserLayer (juce::Component* owner)
    {
        if (mixerTree == nullptr)
            return;

        auto& layer = *mixerTree->localPrefs->userChannels[1];
        const int slots[] = { 0, 1, 36, 16, 21, 27, 31, 33 };

        for (int i = 0; i < (int) std::size (slots); ++i)
            layer.channels[i]->setIndex (slots[i]);

        layer.count->setIndex ((int) std::size (slots));
        layer.showmix->setIndex (1);
        openUserWindow (owner, 1);
    }

    /** The DCA spill of DCA 1 with four inputs and a bus assigned to it. */
    void openFilledDcaSpill (juce::Component* owner)
    {
        if (mixerTree == nullptr)
            return;

        mixerTree->localPrefs->activedca->setIndex (0);

        for (int c : { 2, 3, 4, 5, 22 })
            mixerTree->channels[c]->grp->dca->setIndex (1);

        openDcaSpillWindow (owner);
    }

    void closeFilledDcaSpill()
    {
        closeToolWindows (false);

        if (mixerTree != nullptr)
            for (int c : { 2, 3, 4, 5, 22 })
                mixerTree->channels[c]->grp->dca->setIndex (0);
    }

    /** The program's own snapshot page in a window that does not own it, as the scene window
        shows it, in its full or its compact view. */
    std::function<void()> showSnapshotPage (bool compact)
    {
        return [compact]
        {
            if (snapshotControl == nullptr || mixerTree == nullptr)
                return;

            mixerTree->localPrefs->snapcompact->setIndex (compact ? 1 : 0);
            snapshotControl->setSize (compact ? Csnapshotcontrol::compactWidth : Csnapshotcontrol::fullWidth,
                                      compact ? Csnapshotcontrol::compactHeight : Csnapshotcontrol::fullHeight);
            pageWindow = std::make_unique<juce::DocumentWindow> ("Snapshots", juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentNonOwned (snapshotControl.get(), true);
            pageWindow->setVisible (true);
        };
    }

    void closeSnapshotPage()
    {
        pageWindow.reset();

        if (mixerTree != nullptr)
            mixerTree->localPrefs->snapcompact->setIndex (0);
    }

    /** Ready once the mixer's snapshot list has come in (the stand-in mixer stores a few). */
    bool snapshotsArrived()
    {
        return osc::LinkState::isConnected() && mixerTree != nullptr && mixerTree->snap->slots[0]->slotName->getString()[0] != 0;
    }

    /** The shell's recorder page in a window that only shows it, as the recorder window does:
        with the recorder's meter bank subscribed and the current file marked. */
    std::unique_ptr<juce::DocumentWindow> sheetRecorderWindow;

    void showRecorder()
    {
        if (recorderControl == nullptr)
            return;

        sheetRecorderWindow = std::make_unique<juce::DocumentWindow> ("USB Recorder", juce::Colour (0xff3e3e3e), 0);
        sheetRecorderWindow->setUsingNativeTitleBar (false);
        sheetRecorderWindow->setTitleBarHeight (0);
        sheetRecorderWindow->setContentNonOwned (recorderControl.get(), true);

        if (oscSub != nullptr)
            oscSub->subscribeMeterBank (9);

        recorderControl->selectCurrentFile();
        sheetRecorderWindow->setVisible (true);
    }

    void closeRecorder()
    {
        if (oscSub != nullptr)
            oscSub->unsubscribeMeterBank (9);

        sheetRecorderWindow.reset();
    }

    /** A setup page of its own in a window of the setup window's page size; prepare runs first. */
    std::function<void()> showSetupPage (const char* title, std::function<std::unique_ptr<juce::Component>()> make,
                                         std::function<void()> prepare = {})
    {
        return [=]
        {
            if (prepare != nullptr)
                prepare();

            pageWindow = std::make_unique<juce::DocumentWindow> (title, juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (make().release(), true);
            pageWindow->setVisible (true);
        };
    }

    std::function<std::unique_ptr<juce::Component>()> lanPage (int kind)
    {
        return [kind] { return std::make_unique<LanSetup> (kind); };
    }

    /** The client's copy secured, so the page shows its masked key row. */
    void secureClientCopy()
    {
        auto& copy = *static_cast<Cprefs*> (localTree->setup->prefs);
        copy.isSecurity->setIndex (3);
        copy.isSsid->parseText ("Studio");
        copy.isKey->parseText ("not-a-real-key");
    }
}

namespace
{
    /** The side panels of an effect window, both modes for the four slots, each preset panel set
        as for a type of its own: paged (Hall Reverb), dual with two halves (Dual Exciter), dual on
        one page (Wave Designer) and three pages (Chamber Reverb). */
    class SlotPanelsRow : public juce::Component
    {
    public:
        SlotPanelsRow()
        {
            const struct { int type, lastPage, page; } shown[] = { { 0, 1, 0 }, { 34, 1, 1 }, { 29, 0, 0 }, { 1, 2, 1 } };

            for (int slot = 0; slot < 4; ++slot)
            {
                meters.push_back (std::make_unique<Cfxinfobox> (slot, Cfxinfobox::meterMode, context));
                presets.push_back (std::make_unique<Cfxinfobox> (slot, Cfxinfobox::presetMode, context));
                presets.back()->setPage (shown[slot].lastPage, shown[slot].page, shown[slot].type);
                addAndMakeVisible (*meters.back());
                addAndMakeVisible (*presets.back());
            }

            setSize (4 * pairWidth, Cfxinfobox::panelHeight);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3e3e3e)); }

        void resized() override
        {
            for (int slot = 0; slot < 4; ++slot)
            {
                meters[(size_t) slot]->setBounds (slot * pairWidth + 2, 0, Cfxinfobox::meterPanelWidth, Cfxinfobox::panelHeight);
                presets[(size_t) slot]->setBounds (slot * pairWidth + 60, 0, Cfxinfobox::presetPanelWidth, Cfxinfobox::panelHeight);
            }
        }

    private:
        static constexpr int pairWidth = 120;
        EffectsContext context;
        std::vector<std::unique_ptr<Cfxinfobox>> meters, presets;
    };

    void showInPageWindow (const char* title, std::unique_ptr<juce::Component> content)
    {
        pageWindow = std::make_unique<juce::DocumentWindow> (title, juce::Colours::black, 0);
        pageWindow->setUsingNativeTitleBar (false);
        pageWindow->setTitleBarHeight (0);
        pageWindow->setContentOwned (content.release(), true);
        pageWindow->setVisible (true);
    }

    void showSlotPanels()
    {
        showInPageWindow ("Effect slot panels", std::make_unique<SlotPanelsRow>());
    }

    /** The name and colour editor of the first input channel, as its call-out holds it. */
    void showNameColourSelector()
    {
        showInPageWindow ("Name and colour", std::make_unique<NameColourSelector> (*mixerTree->channels[0]->config));
    }

    /** The type chooser of the first slot, as its call-out box holds it. */
    void showTypeChooser()
    {
        showInPageWindow ("Effects rack", std::make_unique<Cfxrackselect> (0));
    }
}

namespace
{
    /** The program's own connection page, as the setup window's first tab shows it. */
    void showConnectPage()
    {
        if (connectPage == nullptr)
            return;

        pageWindow = std::make_unique<juce::DocumentWindow> ("Connection", juce::Colours::black, 0);
        pageWindow->setUsingNativeTitleBar (false);
        pageWindow->setTitleBarHeight (0);
        pageWindow->setContentNonOwned (connectPage.get(), true);
        pageWindow->setVisible (true);
    }

    /** Ready once a mixer is listed and the link is up (with the stand-in mixer). */
    bool mixerListed()
    {
        return connectPage != nullptr && connectPage->getNumRows() > 0 && osc::LinkState::isConnected();
    }
}

namespace
{
    /** A routing page of a kind as a mixer of the given model class shows it: the class stays
        in use while the page is shown, since the grid reads it when it paints. */
    int modelClassBeforeRoutingPage = 0;

    std::function<void()> showRoutingPage (int kind, int modelClass)
    {
        return [kind, modelClass]
        {
            modelClassBeforeRoutingPage = currentModelClass.load();
            currentModelClass = modelClass;
            auto page = std::make_unique<Routing> (kind);
            auto* shown = page.get();
            bindPage = [shown, modelClass] (int) { currentModelClass = modelClass; shown->repaint(); };
            showInPageWindow ("In/Out", std::move (page));
        };
    }

    void closeRoutingPage()
    {
        closePage();
        currentModelClass = modelClassBeforeRoutingPage;
    }

    /** The tap chooser of the third USB send, as a right click on its row opens it. */
    void showTapChooser()
    {
        if (mixerTree == nullptr)
            return;

        showInPageWindow ("Signal tap", std::make_unique<TapSelector> (*mixerTree->outputs[26]->pos));
        bindPage = [] (int) { if (pageWindow != nullptr) pageWindow->repaint(); };
    }
}

namespace
{
    /** Hands a page in a window of its own the meter banks the link fills, every 50 ms, as the
        channel area hands its shown page the 'M' entries; the banks stay subscribed meanwhile. */
    class BankFeed : private juce::Timer
    {
    public:
        BankFeed (std::vector<int> fedBanks, std::function<void (const ChangeEntry&)> deliverTo)
            : banks (std::move (fedBanks)), deliver (std::move (deliverTo))
        {
            for (const int bank : banks)
                if (oscSub != nullptr)
                    oscSub->subscribeMeterBank (bank);

            startTimer (50);
        }

        ~BankFeed() override
        {
            for (const int bank : banks)
                if (oscSub != nullptr && bank != 1)
                    oscSub->unsubscribeMeterBank (bank);
        }

        /** Enough packets have come in with levels in them. */
        bool streaming() const { return fedWithData > 10; }

    private:
        void timerCallback() override
        {
            bool any = false;

            for (const int bank : banks)
            {
                auto* values = meterBankValues (bank);
                any = any || std::any_of (values, values + MeterBankSizes[bank], [] (MeterValue v) { return v != 0; });
                deliver (meterBankEntry (bank));
            }

            if (any && osc::LinkState::isConnected())
                ++fedWithData;
        }

        std::vector<int> banks;
        std::function<void (const ChangeEntry&)> deliver;
        int fedWithData = 0;
    };

    std::unique_ptr<BankFeed> bankFeed;

    /** The meter page, fed banks 1, 2 and 5 once the link is up. */
    void showMeterPage()
    {
        auto page = std::make_unique<MeterIO> (nullptr);
        auto* shown = page.get();
        page->reset();
        showInPageWindow ("Meter", std::move (page));
        bankFeed = std::make_unique<BankFeed> (std::vector<int> { 1, 2, 5 }, [shown] (const ChangeEntry& e) { shown->handleMessage (e); });
    }

    /** The graphic EQ page of the main mix, with some bands moved and the analyser behind them. */
    void showGeqPage()
    {
        localTree->rta->rtaongeq->setIndex (1);
        auto& geq = *mixerTree->channels[ChannelIndex::mainStrip]->geq;

        for (int n = 0; n < Cgeq::bandCount; ++n)
            geq.bands[n]->setIndex (30 + (int) std::lround (9.0 * std::sin (n / 4.0)));

        showPage<ChannelGeq> ("GEQ", ChannelIndex::mainStrip)();
        auto* page = dynamic_cast<ChannelGeq*> (pageWindow->getContentComponent());
        bankFeed = std::make_unique<BankFeed> (std::vector<int> { 0, 4 }, [page] (const ChangeEntry& e) { page->handleMessage (e); });
    }

    void closeFedPage()
    {
        bankFeed.reset();
        closePage();
        localTree->rta->rtaongeq->setIndex (0);
    }

    bool fedPageStreaming()
    {
        return bankFeed != nullptr && bankFeed->streaming();
    }

    /** Ready once the analyser's or the meters' bank has brought levels (with a mixer). */
    std::function<bool()> bankStreaming (int bank)
    {
        return [bank]
        {
            const auto* values = meterBankValues (bank);
            return osc::LinkState::isConnected() && std::any_of (values, values + MeterBankSizes[bank], [] (MeterValue v) { return v != 0; });
        };
    }

    /** Ready once the analyser page has a block from the queue: the link's bank fills before the
        queue hands it on, and the page draws what it was handed. */
    bool rtaPageFed()
    {
        const auto& block = RtaPage::rtaPageBuffer;
        return osc::LinkState::isConnected() && std::any_of (block.begin(), block.end(), [] (MeterValue v) { return v != -32768; });
    }

    void openCompactRta()
    {
        mixerTree->localPrefs->rtacompact->setIndex (1);
        openRtaWindow();
    }

    void closeCompactRta()
    {
        closeToolWindows (false);
        mixerTree->localPrefs->rtacompact->setIndex (0);
    }
}

namespace
{
    /** The parametric EQ page with its analyser overlay, fed what reaches the main content (the
        channel area does not hand entries on to its pages yet). Ready once connected, bound
        again and a few analyser blocks have come in. */
    juce::Component::SafePointer<ChannelPeq> peqPage;

    MainContentComponent* mainComponent()
    {
        return dynamic_cast<MainContentComponent*> (mainContent());
    }

    std::function<void()> showPeqPage (int channel)
    {
        return [channel]
        {
            localTree->chan->selidx->setIndex (channel);
            localTree->rta->oneq->setIndex (1);
            showPage<ChannelPeq> ("EQ", channel)();
            peqPage = dynamic_cast<ChannelPeq*> (pageWindow->getContentComponent());

            if (auto* main = mainComponent())
                main->setChangeObserver ([] (const char* receiver, juce::Component&, const ChangeEntry& e)
                {
                    if (peqPage != nullptr && std::strcmp (receiver, "FaderSection") == 0)
                        peqPage->handleMessage (e);
                });
        };
    }

    std::function<bool()> peqAnalyserRunning (int channel)
    {
        return [channel, bound = false, blocks = 0] () mutable
        {
            if (! osc::LinkState::isConnected() || peqPage == nullptr)
                return false;

            if (! bound)
            {
                peqPage->setChannel (channel);
                peqPage->refresh();
                bound = true;
                return false;
            }

            const bool reading = std::any_of (std::begin (peqRtaBuffer), std::end (peqRtaBuffer), [] (MeterValue v) { return v != -32768; });

            return reading && ++blocks > 20;
        };
    }

    void closePeqPage()
    {
        if (auto* main = mainComponent())
            main->setChangeObserver ({});

        localTree->rta->oneq->setIndex (0);

        if (oscSub != nullptr)
            oscSub->unsubscribeMeterBank (4);

        peqPage = nullptr;
        closePage();
    }
}

namespace
{
    /** The editor of an effect type on one page, as slot 1's window holds it, with the type's
        defaults where the mixer has given no values. */
    std::function<void()> showEffectEditor (int internalType, int page)
    {
        return [internalType, page]
        {
            showInPageWindow (EffectTypeNames[internalType], makeShownEffectEditor (internalType, page));
        };
    }

    /** The five-band compressor with its band meters fed, in one meter mode (0 gain reduction,
        1 level, 2 dot), on half A or B of the dual type. */
    std::function<void()> showFedCombinator (int mode, int page)
    {
        return [mode, page]
        {
            constexpr int dualCombinator = 60, halfOffset = 29;
            showEffectTypeDefaults (dualCombinator, page);
            auto& unit = *mixerTree->fxUnits[0];
            auto par = [&unit, page] (int number) { return unit.params[(size_t) (number - 1 + halfOffset * page)]; };

            const float gains[] = { 4.0f, 0.0f, -3.0f, 6.0f, -7.0f };
            const MeterValue readings[3][5] = { { -1500, -600, -2048, -300, -1000 },
                                                { 2048, 900, 300, 1400, 120 },
                                                { 900, -600, 0, 1500, -1200 } };
            par (29)->setIndex (mode);
            par (9)->setDisplayValue (20.0f);
            par (2)->setIndex (3);
            par (19)->setIndex (1);

            for (int k = 0; k < 5; ++k)
            {
                par (15 + 3 * k)->setDisplayValue (gains[k]);
                meterBankValues (3)[2 + page + 2 * k] = readings[mode][k];
            }

            auto editor = makeEffectEditorAsSet (dualCombinator, page);
            ChangeEntry meters;
            meters.kind = changeMeter;
            meters.index = 3;
            editor->handleMessage (meters);
            showInPageWindow (EffectTypeNames[dualCombinator], std::move (editor));
        };
    }

    void closeFedCombinator()
    {
        std::fill (meterBankValues (3), meterBankValues (3) + 14, MeterValue {});
        localTree->effects[0]->fxlayer->setIndex (0);
        closePage();
    }

    /** An effect editor in slot 1 with its meters fed from the effects' bank, as a running
        mixer feeds them: values are {n, value} of the slot's block, handed over a few times so
        lamp chains that walk one lamp per entry reach their level. */
    std::function<void()> showFedEffectEditor (int internalType, int page, std::vector<std::pair<int, MeterValue>> values)
    {
        return [internalType, page, values]
        {
            auto editor = makeShownEffectEditor (internalType, page);

            for (const auto& [n, value] : values)
                meterBankValues (3)[n] = value;

            const auto entry = meterBankEntry (3);

            for (int i = 0; i < 8; ++i)
                editor->handleMessage (entry);

            showInPageWindow (EffectTypeNames[internalType], std::move (editor));
        };
    }

    void closeFedEffectEditor()
    {
        std::fill_n (meterBankValues (3), 14, MeterValue (0));
        closePage();
    }

    juce::Component::SafePointer<juce::Slider> hoveredKnob;

    /** An event of the main pointer at a point of a component, as the window would send it. */
    juce::MouseEvent pointerAt (juce::Component& c, juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &c, &c, now, at, now, 1, false);
    }

    /** An effect editor with the pointer resting on its first knob, whose value bubble then
        stands beside it. */
    std::function<void()> showKnobBubble (int internalType)
    {
        return [internalType]
        {
            showEffectEditor (internalType, 0)();
            auto* editor = pageWindow != nullptr ? dynamic_cast<TableEffectEditor*> (pageWindow->getContentComponent()) : nullptr;

            for (int row = 0; editor != nullptr && editor->getRowComponent (row) != nullptr; ++row)
            {
                if (auto* knob = dynamic_cast<FxRotary*> (editor->getRowComponent (row)); knob != nullptr && knob->isShowing())
                {
                    auto& layer = knob->getMouseLayer();
                    layer.mouseEnter (pointerAt (layer, layer.getLocalBounds().getCentre().toFloat()));
                    hoveredKnob = &layer;
                    return;
                }
            }
        };
    }

    void closeKnobBubble()
    {
        if (hoveredKnob != nullptr)
            hoveredKnob->mouseExit (pointerAt (*hoveredKnob, { -100.0f, -100.0f }));

        closePage();
    }

    /** A row per effect type and page: "fx-editor-<type>-p<page>". */
    std::vector<Screenshots::Page> withEditorRows (std::vector<Screenshots::Page> rows)
    {
        static std::deque<std::string> names;

        for (int type = 0; type < effectTypeCount(); ++type)
            for (int page = 0; page < effectPageCount (type); ++page)
            {
                names.push_back ("fx-editor-" + std::to_string (type) + "-p" + std::to_string (page + 1));
                rows.push_back ({ names.back().c_str(), showEffectEditor (type, page), closePage });
            }

        return rows;
    }
}

namespace Screenshots
{
    const std::vector<Page>& pages()
    {
        using Icon = juce::MessageBoxIconType;

        static const std::vector<Page> table = withEditorRows ({
            { "main", nullptr },
            { "box-warning", showBox (Icon::WarningIcon, "    Lost connection!", "Auto reconnect is active.", { "OK" }), closeBox },
            { "box-question", showBox (Icon::QuestionIcon, "Synchronize (recommended)", "Do you want to transfer current settings?",
                                       { "Mixer -> PC", "PC -> Mixer", "Cancel" }), closeBox },
            { "page-input", showPage<ChannelInput> ("Input", 0), closePage, boundWhenConnected (0) },
            { "page-gate", showPage<ChannelGate> ("Gate", 0), closePage, boundWhenConnected (0) },
            { "page-compressor", showPage<ChannelCompressor> ("Comp", 0), closePage, boundWhenConnected (0) },
            { "channel-strips", showStrips(), closePage, boundWhenConnected (0) },
            { "page-recorder", showRecorder, closeRecorder, boundWhenConnected (0) },
            { "page-sends", showPage<ChannelSends> ("Sends", 0), closePage, boundWhenConnected (0) },
            { "page-sends-bus", showPage<ChannelSends> ("Sends", 21), closePage, boundWhenConnected (21) },
            { "page-output", showPage<ChannelOutput> ("Main", 0), closePage, boundWhenConnected (0) },
            { "box-info", showBox (Icon::InfoIcon, "Sorry, preset has no data!", "", { "Ok" }), closeBox },
            { "command-keys", showCommandKeys, closePage },
            { "file-chooser", [] { chooser = std::make_unique<ShownChooser>(); }, [] { chooser.reset(); },
                              [] { return chooser != nullptr && chooser->listed(); } },
            { "window-setup", openTool ([] (juce::Component*) { showSetupWindow (true); }), closeTools },
            { "window-inout", openTool ([] (juce::Component*) { showRoutingWindow (true); }), closeTools },
            { "window-snapshots", openTool ([] (juce::Component*) { showSceneWindow (true); }), closeTools },
            { "window-recorder", openTool ([] (juce::Component*) { showRecorderWindow (true); }), closeTools },
            { "window-rta", openTool ([] (juce::Component*) { openRtaWindow(); }), closeTools, rtaPageFed },
            { "window-buses", openTool ([] (juce::Component* o) { openBusesWindow (o); }), closeTools },
            { "window-dcas", openTool ([] (juce::Component* o) { openDcasWindow (o); }), closeTools },
            { "window-user1", openTool ([] (juce::Component* o) { openUserWindow (o, 0); }), closeTools },
            { "window-user2", openTool ([] (juce::Component* o) { openUserWindow (o, 1); }), closeTools },
            { "window-dcaspill", openTool ([] (juce::Component* o) { openDcaSpillWindow (o); }), closeTools },
            { "window-user2-row", openTool (openFilledUserLayer), closeTools },
            { "window-dcaspill-members", openTool (openFilledDcaSpill), closeFilledDcaSpill },
            { "window-meters", openTool ([] (juce::Component*) { openMeterWindow(); }), closeTools, bankStreaming (1) },
            { "page-snapshots", showSnapshotPage (false), closeSnapshotPage, snapshotsArrived },
            { "page-snapshots-compact", showSnapshotPage (true), closeSnapshotPage, snapshotsArrived },
            { "setup-lan", showSetupPage ("LAN", lanPage (0)), closePage },
            { "setup-wlan", showSetupPage ("WLAN", lanPage (1), secureClientCopy), closePage },
            { "setup-ap", showSetupPage ("AP", lanPage (2)), closePage },
            { "setup-monitor", showSetupPage ("Monitor", [] { return std::make_unique<MonitorSetup>(); }), closePage },
            { "panel-scale", showSetupPage ("Scale", [] { return std::make_unique<GuiScaleSelect> (nullptr); }), closePage },
            { "panel-utility", showSetupPage ("Utility", [] { return std::make_unique<Cutilityselect> (nullptr); }), closePage },
            { "panel-dca", showSetupPage ("DCA", [] { return std::make_unique<UserDcaSelect> (0); }), closePage },
            { "panel-user1", showSetupPage ("User 1", [] { return std::make_unique<Cuserchnselect> (0, 0); }), closePage },
            { "panel-dcaspill", showSetupPage ("DCA Spill", [] { return std::make_unique<Cuserchnselect> (0, 2); }), closePage },
            { "setup-audiomidi", showSetupPage ("Audio/Midi", [] { return std::make_unique<MixerSetup>(); }), closePage },
            { "setup-gui", showSetupPage ("GUI Prefs", [] { return std::make_unique<GuiSetup>(); }), closePage },
            { "setup-keymap", showSetupPage ("Shortcut Keys", [] { return std::make_unique<KeymapEditor> (*getCommandManager()->getKeyMappings()); }), closePage },
            { "fx-slot-panels", showSlotPanels, closePage },
            { "fx-type-chooser", showTypeChooser, closePage },
            { "fx-sheet", [] { showInPageWindow ("Effect editors", std::make_unique<EffectEditorSheet>()); }, closePage },
            { "setup-connection", showConnectPage, closePage, mixerListed },
            { "routing-input-class1", showRoutingPage (0, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-usbreturns-class1", showRoutingPage (1, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-usbsends-class1", showRoutingPage (2, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-braidlink-class1", showRoutingPage (3, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-auxout-class1", showRoutingPage (4, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-mainout-class1", showRoutingPage (5, 1), closeRoutingPage, boundWhenConnected (0) },
            { "routing-input-class3", showRoutingPage (0, 3), closeRoutingPage, boundWhenConnected (0) },
            { "routing-auxout-class3", showRoutingPage (4, 3), closeRoutingPage, boundWhenConnected (0) },
            { "routing-mainout-class3", showRoutingPage (5, 3), closeRoutingPage, boundWhenConnected (0) },
            { "routing-preset-chooser", [] { showInPageWindow ("I/O Preset", std::make_unique<RoutingPresetSelect> (loadRoutingScene)); }, closePage },
            { "routing-tap-chooser", showTapChooser, closePage, boundWhenConnected (0) },
            { "mixer-strips", showMixerStrips(), closePage, boundWhenConnected (0) },
            mainWindowTab ("main-eq-bus", 4, 21),
            mainWindowTab ("main-input", 2, 3),
            mainSectionLayer ("main-section-bus", 1),
            mainSectionLayer ("main-section-dca", 12),
            { "page-meters", showMeterPage, closeFedPage, fedPageStreaming },
            { "page-geq", showGeqPage, closeFedPage, fedPageStreaming },
            { "window-rta-compact", openCompactRta, closeCompactRta, rtaPageFed },
            { "page-peq-analyser", showPeqPage (22), closePeqPage, peqAnalyserRunning (22) },
            { "name-colour-selector", showNameColourSelector, closePage },
            { "page-details", showPage<ChannelDetails> ("Channel", 0), closePage, boundWhenConnected (0) },
            { "page-details-bus", showPage<ChannelDetails> ("Channel", 23), closePage, boundWhenConnected (23) },
            mainWindowTab ("main-fx", 8, 0),
            { "window-fx2", [] { windowFunctions().showEffectWindow (1, true); },
                            [] { windowFunctions().showEffectWindow (1, false); } },
            { "fx-combi-meters-gr", showFedCombinator (0, 0), closeFedCombinator },
            { "fx-combi-meters-level", showFedCombinator (1, 0), closeFedCombinator },
            { "fx-combi-meters-dot-b", showFedCombinator (2, 1), closeFedCombinator },
            { "preset-menu-save-gate", [] { showInPageWindow ("Preset menu", std::make_unique<Cpresetselect> (0, 3)); }, closePage },
            { "preset-menu-load", [] { showInPageWindow ("Preset menu", std::make_unique<Cpresetselect> (1, 0)); }, closePage },
            { "paste-panel", [] { showInPageWindow ("Paste", std::make_unique<Cpasteselect> (4)); }, closePage },
            { "fx-editor-30-fed", showFedEffectEditor (30, 0, { { 2, 100 }, { 3, 160 } }), closeFedEffectEditor },
            { "fx-editor-42-fed", showFedEffectEditor (42, 0, { { 2, 1947 }, { 3, 1230 }, { 4, 800 }, { 5, 300 } }), closeFedEffectEditor },
            { "fx-editor-43-fed", showFedEffectEditor (43, 0, { { 2, 500 }, { 3, 1300 }, { 4, 30 }, { 5, 1900 } }), closeFedEffectEditor },
            { "fx-editor-48-fed", showFedEffectEditor (48, 0, { { 2, 600 } }), closeFedEffectEditor },
            { "fx-editor-50-fed", showFedEffectEditor (50, 1, { { 2, 100 }, { 3, 1000 } }), closeFedEffectEditor },
            { "fx-editor-51-fed", showFedEffectEditor (51, 0, { { 2, 900 } }), closeFedEffectEditor },
            { "fx-editor-53-fed", showFedEffectEditor (53, 0, { { 2, 700 } }), closeFedEffectEditor },
            { "fx-knob-bubble", showKnobBubble (10), closeKnobBubble, {}, true },
        });

        return table;
    }
}
