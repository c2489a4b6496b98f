#include "Routing.h"

#include "controls/StandInView.h"

Routing::Routing (int pageKind)
    : kind (pageKind)
{
    setSize (880, 522);
}

Routing::~Routing() = default;

bool Routing::handleMessage (const ChangeEntry&)
{
    return false;
}

void Routing::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "Routing " + juce::String (kind));
}
