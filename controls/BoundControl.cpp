#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool BoundControl::bind (Cparam* p, int steps)
{
    boundParam = p;

    if (p == nullptr)
        return false;

    if ((steps & showValue) != 0)
        refresh();

    if ((steps & listenToSelf) != 0)
        startListeningToSelf();

    if ((steps & makeVisible) != 0)
        if (auto* component = dynamic_cast<juce::Component*> (this))
            component->setVisible (true);

    return true;
}

void BoundControl::startListeningToSelf()
{
    // A control that asks to listen to itself must say how.
    jassertfalse;
}
