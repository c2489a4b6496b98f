#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // JUCE is initialised once for the whole run; components can then be built and drawn
    // off-screen without a display.
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
