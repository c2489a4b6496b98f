// Refused for: : juce::URL::launchInDefaultBrowser\(
#include <juce_core/juce_core.h>

bool showInTheBrowser (const juce::URL& page)
{
    // Reports only whether the browser could be launched with this page.
    return page.launchInDefaultBrowser();
}
