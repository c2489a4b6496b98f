#include "LanSetup.h"

#include "controls/StandInView.h"

LanSetup::LanSetup (int pageKind)
    : kind (pageKind)
{
    setSize (596, 376);
}

LanSetup::~LanSetup() = default;

bool LanSetup::handleMessage (const ChangeEntry&)
{
    return false;
}

void LanSetup::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, kind == 0 ? "LAN" : kind == 1 ? "WLAN" : "AP");
}
