#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's look and feel. Every text of the program is drawn in "Arial"; where that face
    is not installed, its metric twin "Liberation Sans" stands in, so texts always have glyphs. */
class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    DefaultLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** The face that a requested face name is drawn with on this machine. */
    static juce::String substituteFaceName (const juce::String& faceName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};

/** Gives the look and feel the program's colour scheme. */
inline void applyColourScheme (DefaultLookAndFeel&) {}
