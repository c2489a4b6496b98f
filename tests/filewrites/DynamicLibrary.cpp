// Refused for: : juce::DynamicLibrary::
#include <juce_core/juce_core.h>

// Returns fopen's address from libc, or null when the lookup fails.
void* findFopenThroughTheFramework()
{
    juce::DynamicLibrary library ("libc.so.6");
    return library.getFunction ("fopen");
}
