#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class ChannelCompressor;
class ChannelDetails;
class ChannelEq;
class ChannelGate;
class ChannelInput;
class ChannelMixer;
class ChannelOutput;
class ChannelSends;
class ChannelStrip;
class Cchconfig;
class EffectsTabView;
class iButton;
class LazyPage;
class MeterIO;

/** The channel area of the main window: a bar of ten channel pages ("Mixer" to "Meter") above
    the 21 strips of the inputs and returns. It takes every change entry before any other view
    and routes it on to the strips and pages that show the changed parameter, binds the shown page
    to the selected channel, keeps the meter subscriptions of the shown page and writes the main
    window's title. The mixer and effects pages are built with the area, the others the first
    time they are shown or asked for; each then lives for the whole run, also while not shown.
    Message thread only. */
class FaderSection : public juce::Component,
                     public juce::ChangeListener,
                     public juce::Button::Listener
{
public:
    /** The number of channel pages (FaderTab 0-9). */
    static constexpr int tabCount = 10;
    static constexpr int stripCount = 21;

    explicit FaderSection (juce::Component* owner);
    ~FaderSection() override;

    /** The roles of the tab icons, the pictures of this area's first paint to decode early. */
    static juce::StringArray picturesOfFirstPaint();

    /** The dispatcher; always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** The shown channel page, 0 "Mixer" to 9 "Meter". */
    int getCurrentTab() const;

    /** Shows a channel page, as a click on its tab does; a tab outside 0-9 is ignored. */
    void setCurrentTab (int tab);

    /** The tab change: writes the tab to the local tree, binds the shown page and renews its
        meter subscriptions. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Takes the sends-on-fader layer again and rebinds the strips. */
    void refresh();

    /** The window title as last written: "Sonder Edit [...]". */
    const juce::String& getTitle() const noexcept { return title; }
    int getLayer() const noexcept { return layer; }

    /** Who a change entry is handed to, for a trace of the routing. */
    enum class Receiver { details, input, gate, eq, compressor, sends, output, effect, meters, mixer, strip };

    /** Called with every hand-over the dispatcher makes (strip: the strip's index, else -1). */
    std::function<void (Receiver, int strip)> onRoute;

    /** Opens the name and colour editor of a strip next to a screen area (replaceable). */
    std::function<void (Cchconfig&, juce::Rectangle<int>)> openNameEditor;

    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    ChannelMixer& getMixer() noexcept { return *mixer; }
    // The pages built on first use are built by their getters.
    ChannelDetails& getDetails();
    ChannelInput& getInput();
    ChannelGate& getGate();
    ChannelEq& getEq();
    ChannelCompressor& getCompressor();
    ChannelSends& getSends();
    ChannelOutput& getOutput();
    EffectsTabView& getEffects() noexcept { return *effects; }
    MeterIO& getMeterIO();

    /** Whether a channel page (0-9) has been built. */
    bool isPageBuilt (int tab) const;
    ChannelStrip& getStrip (int i) noexcept { return *strips[(size_t) i]; }
    iButton& getTabIcon (int i) noexcept { return *tabIcons[(size_t) i]; }

    void buttonClicked (juce::Button* button) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void routeChange (const ChangeEntry& e);
    void routeLocal (const ChangeEntry& e);
    void routeMeters (const ChangeEntry& e);
    void routeAsMix (const ChangeEntry& e);
    void toPage (Receiver r, const ChangeEntry& e);
    void toStrip (int i, const ChangeEntry& e);
    void toAllStrips (const ChangeEntry& e);
    void toShownPage (const ChangeEntry& e);
    void bindShownPage (int tab);
    juce::Component& makePage (int tab);
    void takeLayer();
    void writeTitle();
    void openNameEditorForSelection();

    int layer = 10;
    juce::String title;
    juce::Component* owner;
    std::array<iButton*, tabCount> tabIcons {};

    std::array<std::unique_ptr<LazyPage>, tabCount> lazyPages;    // null for the pages built at once
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<ChannelMixer> mixer;
    std::unique_ptr<ChannelDetails> details;
    std::unique_ptr<ChannelInput> input;
    std::unique_ptr<ChannelOutput> output;
    std::unique_ptr<ChannelSends> sends;
    std::unique_ptr<ChannelGate> gate;
    std::unique_ptr<ChannelCompressor> compressor;
    std::unique_ptr<ChannelEq> eq;
    std::unique_ptr<EffectsTabView> effects;
    std::unique_ptr<MeterIO> meterIO;
    std::array<std::unique_ptr<ChannelStrip>, stripCount> strips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSection)
};
