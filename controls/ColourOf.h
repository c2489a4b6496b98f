#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

namespace colourOfDetail
{
    /** The name of the property the framework keeps a component's colour colourId under, made
        once per thread. */
    inline const juce::Identifier& colourName (int colourId)
    {
        thread_local std::unordered_map<int, juce::Identifier> names;
        auto name = names.find (colourId);

        if (name == names.end())
            name = names.emplace (colourId, juce::Identifier ("jcclr_" + juce::String::toHexString (colourId))).first;

        return name->second;
    }
}

/** What component.findColour (colourId) gives, at a fraction of its cost. The framework names a
    component's colour property anew on every call, building the name's text and looking it up in
    its string pool; the buttons over the strips' meters are painted with every meter frame, five
    such reads each, which made the reads a sixth of the frame's paint. Here each name is made
    once per thread, then read as the framework reads it: the component's own colour, else its
    look and feel's. */
inline juce::Colour colourOf (const juce::Component& component, int colourId)
{
    if (const auto* value = component.getProperties().getVarPointer (colourOfDetail::colourName (colourId)))
        return juce::Colour ((juce::uint32) static_cast<int> (*value));

    return component.getLookAndFeel().findColour (colourId);
}

/** What component.setColour (colourId, colour) does, without naming the property anew: the
    strips set their sends' colours by the hundred as the program starts. */
inline void setColourOf (juce::Component& component, int colourId, juce::Colour colour)
{
    if (component.getProperties().set (colourOfDetail::colourName (colourId), (int) colour.getARGB()))
        component.colourChanged();
}
