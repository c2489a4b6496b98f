/*
 * Forwards each preset and clipboard request to the file layer, passing the asking button's screen
 * bounds as the panel's anchor.
 */
#include "ShellPresetFunctions.h"

#include "setup/files/ChannelClipboard.h"
#include "setup/files/Cpasteselect.h"
#include "setup/files/Cpresetselect.h"

void ShellPresetFunctions::openPresetSelect (juce::Component& button, int mode, int tab)
{
    Cpresetselect::open (mode, tab, button.getScreenBounds());
}

// The global scope operator reaches the file layer's function, not this method.
void ShellPresetFunctions::copyChannel()
{
    ::copyChannel();
}

void ShellPresetFunctions::openPasteSelect (juce::Component& button, int sourceChannel)
{
    Cpasteselect::open (sourceChannel, button.getScreenBounds());
}
