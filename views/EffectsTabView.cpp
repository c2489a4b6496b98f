#include "EffectsTabView.h"

#include "controls/StandInView.h"

namespace
{
    /** The page while no effects layer has installed its own. */
    class EffectsTabStandIn : public EffectsTabView
    {
    public:
        EffectsTabStandIn() { setName ("ChannelEffect"); }

        bool handleMessage (const ChangeEntry&) override { return false; }
        void paint (juce::Graphics& g) override { paintStandInView (g, *this, getName()); }

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsTabStandIn)
    };

    EffectsTabView::Maker& installedMaker()
    {
        static EffectsTabView::Maker maker;
        return maker;
    }
}

void EffectsTabView::installMaker (Maker maker)
{
    installedMaker() = std::move (maker);
}

std::unique_ptr<EffectsTabView> EffectsTabView::make (juce::Component* owner)
{
    if (auto& maker = installedMaker(); maker != nullptr)
        if (auto page = maker (owner))
            return page;

    return std::make_unique<EffectsTabStandIn>();
}
