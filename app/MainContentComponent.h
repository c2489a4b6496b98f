#pragma once

#include "app/AlertDialogs.h"
#include "app/ChangeFanOut.h"
#include "app/ChangePacing.h"
#include "controls/HoverTooltips.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CmessageQueue;
class Cpreset;
class DefaultLookAndFeel;
class EffectsContext;
class FaderSection;
class KeymapComponent;
class MainContentViewport;
class MainSection;
class OscSub;
class ShellPresetFunctions;

namespace osc
{
    class OscCom;
}

/** The content of the main window and the program's composition root.

    Its constructor builds the whole program in a fixed order: the look and feel, the connection
    page, the link controller with its UDP connection, the subscription thread, the preset store,
    the effects' shared state, the two trees, the channel area in its viewport and the main
    section, the setup and snapshot pages, the change queue; then it starts the two worker
    threads, loads the settings file (or writes the default one), shows every strip's name and
    colour, takes the model class and builds the routing pages, the setup and In/Out modules, the
    recorder and analyser pages and the main meters. Every change entry that reaches the message
    thread arrives here and is handed to the views in a fixed order (ChangeFanOut); during a full
    transfer in batches (ChangePacing). The destructor
    stops the threads, writes the settings file and deletes everything but the trees, which live
    until the process ends.

    One instance; message thread only. */
class MainContentComponent : public juce::Component,
                             public juce::ChangeListener,
                             public juce::MessageListener,
                             public juce::ApplicationCommandTarget
{
public:
    /** window is the main window that shows this content (not owned); null off the desktop. */
    explicit MainContentComponent (juce::DocumentWindow* window = nullptr);
    ~MainContentComponent() override;

    /** A MyMessage with one change entry (the subscriptions' meters) or with the changes the
        queue thread delivered. */
    void handleMessage (const juce::Message& message) override;

    /** The queue's change broadcaster. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    // The application commands of the command table; the main window registers them.
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    juce::DocumentWindow* getMainWindow() const noexcept { return mainWindow; }
    FaderSection& getFaderSection() const noexcept { return *faderSection; }
    MainSection& getMainSection() const noexcept { return *mainSection; }
    juce::Viewport& getViewport() const noexcept;

    /** What the effects tab, its windows and their side panels share: the four slots' tap tempo
        and the effect preset files, wired to the file layer. */
    EffectsContext& getEffectsContext() const noexcept { return *effects; }

    /** Lets a test see each entry as a view is handed it. */
    void setChangeObserver (ChangeFanOut::Observer observer) { fanOut.setObserver (std::move (observer)); }

private:
    /** The program's alert dialogs, installed for the whole life of the content. */
    struct InstalledDialogs
    {
        explicit InstalledDialogs (Dialogs& d) { setDialogs (&d); }
        ~InstalledDialogs()                    { setDialogs (nullptr); }
    };

    void buildViewArea();
    void takeMetersAtFrame();
    void stopThreads();
    void deletePagesAndLink();

    juce::DocumentWindow* const mainWindow;
    AlertDialogs alertDialogs;
    InstalledDialogs installedDialogs { alertDialogs };

    // The model and link objects, published through their globals (oscCom, oscSub, messageQueue).
    std::unique_ptr<osc::OscCom> link;
    std::unique_ptr<OscSub> subscriptions;
    std::unique_ptr<CmessageQueue> queue;
    std::unique_ptr<Cpreset> presets;          // published as presetStore
    std::unique_ptr<ShellPresetFunctions> presetMenus;   // installed as presetFunctions()
    std::unique_ptr<EffectsContext> effects;   // outlives every view below that uses it

    ChangeFanOut fanOut { *this };

    // While a full transfer runs, the views get the queue's changes in batches.
    ChangePacing pacing;

    // The meter values that came are taken at each display frame of the window that shows
    // this content, and the meters they move painted in that frame.
    juce::VBlankAttachment meterFrames { this, [this] { takeMetersAtFrame(); } };

    // Destroyed last declared first, after the destructor has deleted the pages and the link.
    std::unique_ptr<KeymapComponent> keymapComponent;
    std::unique_ptr<DefaultLookAndFeel> lookAndFeel;
    std::unique_ptr<MainContentViewport> viewport;
    std::unique_ptr<FaderSection> faderSection;
    std::unique_ptr<MainSection> mainSection;
    HoverTooltips::Watch tooltips { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
