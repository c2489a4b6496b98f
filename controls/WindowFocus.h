#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The keyboard focus order of the program's windows. Tab moves the focus as the framework's own
    order does, but no page or panel names a component of its own to take the focus when it is
    asked to (a window coming to the front, a tab page shown, a focused strip hidden): the request
    goes up to the window, which takes the focus itself. So no text box holds the focus, its text
    selected for typing over, unless it was clicked, and typed keys reach the command keys. */
class WindowFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }

    /** What a window returns from createKeyboardFocusTraverser. */
    static std::unique_ptr<juce::ComponentTraverser> create() { return std::make_unique<WindowFocusTraverser>(); }
};
