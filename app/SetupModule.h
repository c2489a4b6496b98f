#pragma once

#include "ModuleTabs.h"

#include <memory>

/** The content of the Setup window: the seven setup pages as icon tabs, which it never owns.
    Every change of tab gives the pages the mixer's preferences afresh in their editable copy,
    dropping edits that were not applied. Shift+Left/Right step through the tabs. */
class SetupModule : public juce::Component,
                    public juce::ChangeListener
{
public:
    /** Takes the pages from their holders, which must be built first. */
    SetupModule();
    ~SetupModule() override;

    /** The tab bar changed its current tab. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    ModuleTabs& tabs() noexcept { return *tabbed; }

    static constexpr int tabCount = 7;

private:
    std::unique_ptr<ModuleTabs> tabbed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupModule)
};
