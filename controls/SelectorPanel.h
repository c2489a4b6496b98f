#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** What the small selector panels shown in a call-out box share: their fill and the way a
    click closes the box that holds them. */
namespace selectorPanel
{
    inline const juce::Colour fill { 0xff111111 };

    /** Ends the modal state of the box holding panel (result 0), which closes it; nothing when
        the panel is not shown in one. */
    inline void closeHolder (juce::Component& panel)
    {
        if (auto* box = panel.findParentComponentOfClass<juce::CallOutBox>())
            box->exitModalState (0);
    }

    /** A panel button of the given text, listened to by the panel and shown on it. */
    template <class Button>
    Button& addButton (juce::Component& panel, juce::Button::Listener& listener,
                       std::vector<std::unique_ptr<Button>>& buttons, const juce::String& text)
    {
        buttons.push_back (std::make_unique<Button>());
        auto& b = *buttons.back();
        b.setButtonText (text);
        b.addListener (&listener);
        panel.addAndMakeVisible (b);
        return b;
    }
}
