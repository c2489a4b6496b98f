#include "app/MainContentComponent.h"
#include "app/Screenshots.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** The main window: the frame around the main content, which builds the whole program. */
    class MainWindow : public juce::DocumentWindow
    {
    public:
        MainWindow()
            : DocumentWindow ("Sonder Edit ", juce::Colour (0xff111111), DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            setResizable (true, false);
            setContentOwned (new MainContentComponent (this), true);
            centreWithSize (getWidth(), getHeight());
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
        mainWindow = std::make_unique<MainWindow>();
        Screenshots::startIfAsked();
    }

    void shutdown() override
    {
        // Deleting the window deletes the main content, which stops the threads, writes the
        // settings file and takes the program down.
        mainWindow.reset();
    }

    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<MainWindow> mainWindow;
};

START_JUCE_APPLICATION (NorvoApplication)
