#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether a component is on screen: it and every parent visible, up to a window on the desktop
    that is not minimised. Component::isShowing() answers the same, but on X it asks the server
    whether the window is minimised at every call, a round trip per meter bar and meter packet;
    this asks at most once per short interval per window, which is what a meter that skips
    repaints off screen needs. */
bool isShowingOnScreen (const juce::Component& component);
