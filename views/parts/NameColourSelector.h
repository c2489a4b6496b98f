#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cchconfig;

/** The editor of a strip's or DCA's name and colour, shown in a call-out next to the field that
    opened it. For now a stand-in panel naming the channel it edits; the full editor replaces its
    body, and the entry point stays. */
class NameColourSelector : public juce::Component
{
public:
    explicit NameColourSelector (Cchconfig& config);
    ~NameColourSelector() override;

    /** Opens an editor for config in an asynchronous call-out pointing at screenArea, without a
        parent; the call-out owns the editor. */
    static void open (Cchconfig& config, juce::Rectangle<int> screenArea);

    Cchconfig& getConfig() const noexcept { return config; }

    void paint (juce::Graphics& g) override;

private:
    Cchconfig& config;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameColourSelector)
};
