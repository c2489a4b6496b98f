#pragma once

#include "xButton.h"

#include <memory>
#include <vector>

/** The utility menu of the main section: opens one of the meter, analyser and strip windows
    and closes the call-out. The analyser needs a connected mixer; offline it says so. */
class Cutilityselect : public juce::Component,
                       public juce::Button::Listener
{
public:
    /** owner is the shell's main component, handed on to the window functions. */
    explicit Cutilityselect (juce::Component* owner);
    ~Cutilityselect() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    juce::Component* owner;
    std::vector<std::unique_ptr<xButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cutilityselect)
};
