#pragma once

#include "app/DefaultLookAndFeel.h"

/** The program's look and feel with its colour scheme, made the desktop's default for the scope,
    as the program does at start. Fonts resolve through the default look and feel, so texts in
    "Arial" find their face only while it is installed. Build the components under test inside
    the scope. */
class ProgramLookAndFeel
{
public:
    ProgramLookAndFeel()
    {
        lookAndFeel.applyColourScheme();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    ~ProgramLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    DefaultLookAndFeel& get() noexcept { return lookAndFeel; }

    /** The accent of the colour scheme: fills, lit marks, the front tab's text. */
    static inline const juce::Colour accent { 0xff42f2e8 };

private:
    DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (ProgramLookAndFeel)
};
