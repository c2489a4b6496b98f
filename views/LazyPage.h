#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A tabbed page's place, holding a page that is built the first time it is shown or asked for.

    The channel area's tab bar shows ten pages, one at a time, and most are never opened in a
    short run: building them all was a tenth of the program's start. The place stands in the tab
    bar from the start; the page is made by the maker as the place is first shown (before
    anything is painted), and from then on fills the place and is shown and hidden with it, so a
    page sees its own visibility change just as it would in the tab bar itself. A page that is
    never built reads the trees when it is; it misses nothing it shows. Message thread only. */
class LazyPage : public juce::Component
{
public:
    /** Makes the page (owned elsewhere) and returns it. */
    using Maker = std::function<juce::Component& ()>;

    explicit LazyPage (Maker pageMaker) : maker (std::move (pageMaker))
    {
        setInterceptsMouseClicks (false, true);
    }

    /** The page, built now if it was not. */
    juce::Component& page()
    {
        if (held == nullptr)
        {
            held = &maker();
            held->setBounds (getLocalBounds());
            held->setVisible (isVisible());
            addChildComponent (*held);

            // The tab bar tells a page it shows of the look and feel, which this one missed.
            held->sendLookAndFeelChange();
        }

        return *held;
    }

    bool isBuilt() const noexcept { return held != nullptr; }

    void resized() override
    {
        if (held != nullptr)
            held->setBounds (getLocalBounds());
    }

    void visibilityChanged() override
    {
        if (isVisible())
            page().setVisible (true);
        else if (held != nullptr)
            held->setVisible (false);
    }

private:
    Maker maker;
    juce::Component::SafePointer<juce::Component> held;   // the page's owner may delete it first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LazyPage)
};
