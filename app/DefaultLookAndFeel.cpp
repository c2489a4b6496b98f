#include "DefaultLookAndFeel.h"

DefaultLookAndFeel::DefaultLookAndFeel()
{
    setDefaultSansSerifTypefaceName (substituteFaceName ("Arial"));
}

juce::String DefaultLookAndFeel::substituteFaceName (const juce::String& faceName)
{
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();

    if (faceName == "Arial" && ! installed.contains ("Arial") && installed.contains ("Liberation Sans"))
        return "Liberation Sans";

    return faceName;
}

juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto substitute = substituteFaceName (font.getTypefaceName());

    if (substitute != font.getTypefaceName())
    {
        juce::Font replaced (font);
        replaced.setTypefaceName (substitute);
        return juce::Typeface::createSystemTypefaceFor (replaced);
    }

    return LookAndFeel_V3::getTypefaceForFont (font);
}
