#include "UserSection.h"

#include "controls/StandInView.h"

UserSection::UserSection (juce::Component*, int userLayer)
    : layer (userLayer)
{
    setName ("User Section");
    setSize (128, 374);
}

UserSection::~UserSection() = default;

bool UserSection::handleMessage (const ChangeEntry&)
{
    return false;
}

void UserSection::rebuild()
{
}

void UserSection::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, layer < 2 ? "User Section" : "DCA Spill Section");
}
