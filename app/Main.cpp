#include "app/DefaultLookAndFeel.h"
#include "app/ModelRuntime.h"
#include "app/Screenshots.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** The main window: a plain frame until the shell's pages fill it. */
    class MainWindow : public juce::DocumentWindow
    {
    public:
        MainWindow()
            : DocumentWindow ("Sonder Edit ", juce::Colour (0xff111111), DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            setResizable (true, false);
            centreWithSize (1154, 712);
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };
}

class NorvoApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override     { return "Sonder-Edit"; }
    const juce::String getApplicationVersion() override  { return JUCE_APPLICATION_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        lookAndFeel.applyColourScheme();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        runtime = std::make_unique<ModelRuntime>();
        runtime->start();
        mainWindow = std::make_unique<MainWindow>();
        Screenshots::startIfAsked();
    }

    void shutdown() override
    {
        mainWindow.reset();
        runtime.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    void systemRequestedQuit() override { quit(); }

private:
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<ModelRuntime> runtime;
    std::unique_ptr<MainWindow> mainWindow;
};

START_JUCE_APPLICATION (NorvoApplication)
