#include "NameColourSelector.h"

#include "controls/StandInView.h"
#include "model/strips/StripSections.h"

NameColourSelector::NameColourSelector (Cchconfig& configToEdit)
    : config (configToEdit)
{
    setName ("NameColourSelector");
    setSize (260, 120);
}

NameColourSelector::~NameColourSelector() = default;

void NameColourSelector::open (Cchconfig& config, juce::Rectangle<int> screenArea)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<NameColourSelector> (config), screenArea, nullptr);
}

void NameColourSelector::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "NameColourSelector " + juce::String (config.path));
}
