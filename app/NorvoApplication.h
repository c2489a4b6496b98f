#pragma once

#include "QueuedEventWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application object: the framework application that checks the command line, builds the
    main window (which builds the whole program) and takes it all down at quit. One instance;
    several copies of the program may run at once. */
class NorvoApplication : public juce::JUCEApplication
{
public:
    class MainWindow;

    NorvoApplication();
    ~NorvoApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    /** Checks the command line (a bad one quits with no window), then builds the main window. */
    void initialise (const juce::String& commandLine) override;

    /** Closes the tool windows, keeps the main window's place, then deletes the window (whose
        content stops the threads and writes the settings file) and the command manager. */
    void shutdown() override;

    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    bool backButtonPressed() override;

    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    std::unique_ptr<QueuedEventWake> eventWake;
    std::unique_ptr<MainWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NorvoApplication)
};

/** The platform entry's factory. */
juce::JUCEApplicationBase* createApplication();

/** Takes the program down in the order that leaves nothing pointing at what is gone: tool
    windows closed with their states kept, the main window's place stored, open call-out boxes
    dismissed, the main window deleted (its content stops the threads, finishes a text job the
    queue was applying and writes the settings file), then the command manager. */
void shutDownProgram (std::unique_ptr<NorvoApplication::MainWindow>& window);
