#include "DcaSection.h"

#include "controls/StandInView.h"

DcaSection::DcaSection (juce::Component*)
{
    setName ("DCA Section");
    setSize (192, 374);
}

DcaSection::~DcaSection() = default;

bool DcaSection::handleMessage (const ChangeEntry&)
{
    return false;
}

void DcaSection::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "DcaSection");
}
