// The framework's X declarations are seen here only, in a unit built without the tests' shared
// precompiled header.
#include "FrameworkDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

void FrameworkDisplay::flush()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr)
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
}
