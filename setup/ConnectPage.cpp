#include "ConnectPage.h"

#include "controls/StandInView.h"

ConnectPage::ConnectPage ()
{
    setSize (596, 376);
}

ConnectPage::~ConnectPage() = default;

bool ConnectPage::handleMessage (const ChangeEntry&)
{
    return false;
}

void ConnectPage::handleXinfoReply (const char*, const char*, const char*, const char*)
{
}

void ConnectPage::handleStatusReply (const char*, const char*)
{
}

void ConnectPage::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "ConnectPage");
}
