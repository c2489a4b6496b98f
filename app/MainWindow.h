#pragma once

#include "app/NorvoApplication.h"
#include "app/WindowPlaceGuard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class MainContentComponent;

/** The program's one window with a native title bar. It shows the main content (which builds
    the program), restores its place from the settings, applies the command-line options, wires
    the command manager's key mappings to the keyboard and, on the first turn of the message
    loop, registers the commands, applies the user's key map and reopens the tool windows. Its
    close button writes the key map and asks the application to quit. Message thread only. */
class NorvoApplication::MainWindow : public juce::DocumentWindow,
                                     private juce::AsyncUpdater
{
public:
    /** arguments are the command-line options (without the program's name). */
    explicit MainWindow (const juce::StringArray& arguments);
    ~MainWindow() override;

    void closeButtonPressed() override;

    /** A paint leaves the window on the display's pixel it was on (see WindowPlaceGuard). */
    void paintOverChildren (juce::Graphics& g) override;

    /** Focus requests inside the window end at the window, never in the first text box. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    MainContentComponent& getMainContent() const noexcept { return *mainContent; }

    /** Stores the window's place and size in the main window's saved state: the framework's
        window-state text, its top left to a hundredth of a logical pixel where the desktop
        factor leaves it between whole ones. */
    void storeWindowState();

    /** The key map read at start or written at the close, or null. */
    const juce::XmlElement* getKeyMapXml() const noexcept { return keyMapXml.get(); }

    /** Whether displays of this size in their own pixels hold the standard window: no full
        screen needed. */
    static bool fitsDisplays (juce::Rectangle<int> combinedUserArea);

private:
    void handleAsyncUpdate() override;

    /** The saved scale, the saved place (or the display rule), a scale chosen on the command
        line and the options that place the window, in that order; before the window is shown. */
    void placeWindow (const juce::StringArray& arguments);

    /** The saved place; false when none was saved and the display rule placed the window. */
    bool restoreWindowState();

    /** Where the native window goes once it is made, in the display's pixels: at the top left
        restored to a fraction of a logical pixel, while nothing has moved the window since. */
    std::optional<juce::Rectangle<int>> placeOnDisplay() const;

    /** Full screen on displays smaller than the standard window, else centred at its size. */
    void placeByDisplayRule();

    /** A window that fits its display moves wholly onto it; a larger one shows its top left. */
    void keepOnDisplay();

    WindowPlaceGuard placeGuard { *this };
    std::unique_ptr<MainContentComponent> mainContent;
    std::optional<juce::Point<float>> exactTopLeft;     // the restored top left, to a fraction
    std::unique_ptr<juce::XmlElement> keyMapXml;
    juce::KeyListener* keyListener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
