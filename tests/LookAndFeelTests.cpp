#include "app/DefaultLookAndFeel.h"

#include <gtest/gtest.h>

// The program draws every text in "Arial", which machines here may not have. Without the
// substitution JUCE would find no glyphs and labels would render empty.
TEST (LookAndFeel, ArialTextDrawsPixels)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Label label ("caption", "Sonder 0123");
    label.setLookAndFeel (&lookAndFeel);
    label.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setBounds (0, 0, 200, 40);

    const auto image = label.createComponentSnapshot (label.getLocalBounds());
    int bright = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ++bright;

    EXPECT_GT (bright, 100);
    label.setLookAndFeel (nullptr);
}
