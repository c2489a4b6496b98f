/*
 * Finds the FaderSection a strip or panel should open tabs in. It tries the view's ancestors
 * first, then the owner itself, then the owner's descendants.
 */
#include "ChannelAreaLookup.h"

#include "views/FaderSection.h"

namespace
{
    // Direct children are checked before any deeper level. After that, each child's subtree is
    // searched in turn, depth first, and the first match wins.
    FaderSection* findBelow (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* area = dynamic_cast<FaderSection*> (child))
                return area;

        for (auto* child : parent.getChildren())
            if (auto* area = findBelow (*child))
                return area;

        return nullptr;
    }
}

FaderSection* findChannelArea (juce::Component& view, juce::Component* owner)
{
    if (auto* area = view.findParentComponentOfClass<FaderSection>())
        return area;

    if (owner == nullptr)
        return nullptr;

    if (auto* area = dynamic_cast<FaderSection*> (owner))
        return area;

    return findBelow (*owner);
}
