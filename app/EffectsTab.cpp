/*
 * Installs, or clears, the maker the channel area uses for its effects page; each page wraps a
 * ChannelEffect tab that fills it and receives its change messages.
 */
#include "EffectsTab.h"

#include "effects/ChannelEffect.h"
#include "views/EffectsTabView.h"

namespace
{
    /** The channel area's "FX" page: the effects tab, filling it. */
    class EffectsTabPage : public EffectsTabView
    {
    public:
        EffectsTabPage (juce::Component* owner, EffectsContext& context) : tab (owner, context)
        {
            setName ("ChannelEffect");
            addAndMakeVisible (tab);
        }

        bool handleMessage (const ChangeEntry& entry) override { return tab.handleMessage (entry); }
        void resized() override { tab.setBounds (getLocalBounds()); }

        ChannelEffect tab;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsTabPage)
    };
}

void installEffectsTab (EffectsContext* context)
{
    if (context == nullptr)
    {
        // Null removes the installed maker.
        EffectsTabView::installMaker (nullptr);
        return;
    }

    // The lambda keeps only the context pointer, so the context must outlive every page it makes.
    EffectsTabView::installMaker ([context] (juce::Component* owner) -> std::unique_ptr<EffectsTabView>
    {
        return std::make_unique<EffectsTabPage> (owner, *context);
    });
}
