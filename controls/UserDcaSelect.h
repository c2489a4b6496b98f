#pragma once

#include "xButton.h"

#include <memory>
#include <vector>

/** Picks the DCA whose members the DCA-spill layer shows ("activedca"); each button's text is
    in its DCA's colour, the chosen one lit. A click chooses and closes the call-out. */
class UserDcaSelect : public juce::Component,
                      public juce::Button::Listener
{
public:
    /** unused is kept for the callers' sake and has no effect. */
    explicit UserDcaSelect (int32_t unused = 0);
    ~UserDcaSelect() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    std::vector<std::unique_ptr<xButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserDcaSelect)
};
