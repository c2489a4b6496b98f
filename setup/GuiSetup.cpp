#include "GuiSetup.h"

#include "controls/StandInView.h"

GuiSetup::GuiSetup ()
{
    setSize (596, 376);
}

GuiSetup::~GuiSetup() = default;

bool GuiSetup::handleMessage (const ChangeEntry&)
{
    return false;
}

void GuiSetup::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "GuiSetup");
}
