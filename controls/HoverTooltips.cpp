#include "HoverTooltips.h"

namespace
{
    bool hasTip (juce::Component* c)
    {
        auto* client = dynamic_cast<juce::TooltipClient*> (c);
        return client != nullptr && client->getTooltip().isNotEmpty();
    }
}

HoverTooltips::~HoverTooltips()
{
    stopTimer();
}

HoverTooltips::Watch::Watch (juce::Component& w)
    : window (w)
{
    window.addMouseListener (&tooltips.get(), true);
}

HoverTooltips::Watch::~Watch()
{
    window.removeMouseListener (&tooltips.get());
}

void HoverTooltips::mouseEnter (const juce::MouseEvent& e)   { follow (e.eventComponent); }
void HoverTooltips::mouseMove (const juce::MouseEvent& e)    { follow (e.eventComponent); }
void HoverTooltips::mouseExit (const juce::MouseEvent&)      { follow (nullptr); }

void HoverTooltips::follow (juce::Component* underPointer)
{
    if (hasTip (underPointer))
    {
        stopTimer();

        // Made the moment the pointer arrives, the window times the tip's delay from here as it
        // would have from the pointer's arrival.
        if (tooltipWindow == nullptr)
            tooltipWindow = std::make_unique<juce::TooltipWindow>();
    }
    else if (tooltipWindow != nullptr && ! isTimerRunning())
    {
        startTimer (lingerMs);
    }
}

void HoverTooltips::timerCallback()
{
    // A tip still showing is hidden by the window itself once the pointer has gone; look again.
    if (tooltipWindow != nullptr && tooltipWindow->isVisible())
        return;

    stopTimer();
    tooltipWindow.reset();
}
