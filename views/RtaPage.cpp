#include "RtaPage.h"

#include "controls/StandInView.h"

RtaPage::RtaPage (juce::Component*)
{
    setSize (780, 424);
}

RtaPage::~RtaPage() = default;

bool RtaPage::handleMessage (const ChangeEntry&)
{
    return false;
}

void RtaPage::refresh()
{
}

void RtaPage::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "RtaPage");
}
