#include "MainSection.h"

#include "controls/StandInView.h"

MainSection::MainSection (juce::Component*)
{
    setName ("MainSection");
    setSize (166, 712);
}

MainSection::~MainSection() = default;

bool MainSection::handleMessage (const ChangeEntry&)
{
    return false;
}

void MainSection::setLayer (int)
{
}

void MainSection::openPresetSelect (int, int)
{
}

void MainSection::showSnapshot()
{
}

void MainSection::loadSnapshot()
{
}

void MainSection::transportCommand (int)
{
}

void MainSection::showTransportState (int)
{
}

void MainSection::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "MainSection");
}
