#include "Screenshots.h"

#include "model/queue/LinkState.h"
#include "views/pages/ChannelCompressor.h"
#include "views/pages/ChannelGate.h"
#include "views/pages/ChannelInput.h"
#include "views/strips/ChannelStrip.h"

// The pages that tools/screenshots.sh captures, in order. A window or page that can be opened
// adds one row: its name, how to open it and, when it stays open otherwise, how to close it.

namespace
{
    std::unique_ptr<juce::AlertWindow> box;

    /** A message box as the framework's message-box calls build it, through the look and feel. */
    std::function<void()> showBox (juce::MessageBoxIconType icon, const char* title, const char* text,
                                   juce::StringArray buttons)
    {
        return [=]
        {
            auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
            box.reset (lookAndFeel.createAlertWindow (title, text, buttons[0], buttons[1], buttons[2],
                                                      icon, buttons.size(), nullptr));
            box->setVisible (true);
        };
    }

    void closeBox()
    {
        box.reset();
    }

    /** A channel page on its own in a window, as the channel area will show it. */
    std::unique_ptr<juce::DocumentWindow> pageWindow;
    std::function<void (int)> bindPage;

    template <class Page>
    std::function<void()> showPage (const char* title, int channel)
    {
        return [title, channel]
        {
            auto page = std::make_unique<Page> (nullptr);
            auto* shown = page.get();
            bindPage = [shown] (int c) { shown->setChannel (c); };
            pageWindow = std::make_unique<juce::DocumentWindow> (title, juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (page.release(), true);
            bindPage (channel);
            pageWindow->setVisible (true);
        };
    }

    /** Ready once the link is up (the stand-in mixer, when there is one): the page reads the
        mixer's values again. Without a mixer the capture waits out its limit and shows the
        offline state. */
    std::function<bool()> boundWhenConnected (int channel)
    {
        return [channel]
        {
            if (! osc::LinkState::isConnected())
                return false;

            if (bindPage != nullptr)
                bindPage (channel);

            return true;
        };
    }

    /** Channel strips of every kind side by side (inputs, one under a send layer, returns, a bus,
        an effect send, the main strip and a DCA), as the channel area and the panels show them. */
    class StripRow : public juce::Component
    {
    public:
        StripRow()
        {
            const struct { int channel, layer; } shown[] = { { 0, 10 }, { 1, 10 }, { 2, 2 }, { 16, 10 }, { 17, 10 },
                                                            { 21, 10 }, { 27, 10 }, { 31, 10 }, { 32, 10 } };

            for (const auto& s : shown)
            {
                strips.push_back (std::make_unique<ChannelStrip> (nullptr, s.channel));
                strips.back()->setLayer (s.layer);
                addAndMakeVisible (*strips.back());
            }

            bind();
            setSize (4 + ChannelStrip::stripWidth * (int) strips.size(), ChannelStrip::stripHeight);
        }

        void bind()
        {
            for (auto& s : strips)
                s->setChannel (s->getChannel());
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        void resized() override
        {
            for (size_t i = 0; i < strips.size(); ++i)
                strips[i]->setBounds (2 + ChannelStrip::stripWidth * (int) i, 0, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
        }

        std::vector<std::unique_ptr<ChannelStrip>> strips;
    };

    std::function<void()> showStrips()
    {
        return []
        {
            auto row = std::make_unique<StripRow>();
            auto* shown = row.get();
            bindPage = [shown] (int) { shown->bind(); };
            pageWindow = std::make_unique<juce::DocumentWindow> ("Strips", juce::Colours::black, 0);
            pageWindow->setUsingNativeTitleBar (false);
            pageWindow->setTitleBarHeight (0);
            pageWindow->setContentOwned (row.release(), true);
            pageWindow->setVisible (true);
        };
    }

    void closePage()
    {
        bindPage = nullptr;
        pageWindow.reset();
    }
}

namespace Screenshots
{
    const std::vector<Page>& pages()
    {
        using Icon = juce::MessageBoxIconType;

        static const std::vector<Page> table {
            { "main", nullptr },
            { "box-warning", showBox (Icon::WarningIcon, "    Lost connection!", "Auto reconnect is active.", { "OK" }), closeBox },
            { "box-question", showBox (Icon::QuestionIcon, "Synchronize (recommended)", "Do you want to transfer current settings?",
                                       { "Mixer -> PC", "PC -> Mixer", "Cancel" }), closeBox },
            { "page-input", showPage<ChannelInput> ("Input", 0), closePage, boundWhenConnected (0) },
            { "page-gate", showPage<ChannelGate> ("Gate", 0), closePage, boundWhenConnected (0) },
            { "page-compressor", showPage<ChannelCompressor> ("Comp", 0), closePage, boundWhenConnected (0) },
            { "channel-strips", showStrips(), closePage, boundWhenConnected (0) },
            { "box-info", showBox (Icon::InfoIcon, "Sorry, preset has no data!", "", { "OK" }), closeBox },
        };

        return table;
    }
}
