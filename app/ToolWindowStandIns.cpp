#include "ToolWindowStandIns.h"

// Ignores its owner and returns at once, reopening nothing.
void reopenToolWindows (juce::Component&)
{
}
