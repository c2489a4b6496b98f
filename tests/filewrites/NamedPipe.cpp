// Refused for: : juce::NamedPipe::
#include <juce_core/juce_core.h>

bool createAPipeFile()
{
    juce::NamedPipe pipe;
    // True makes creation fail when a pipe of that name already exists.
    return pipe.createNewPipe ("written", true);
}
