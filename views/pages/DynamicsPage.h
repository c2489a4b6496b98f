#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Cdyngraph.h"
#include "controls/CenvCurve.h"
#include "controls/CtimeCurve.h"
#include "controls/meters/FaderScale.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/mFader.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class Cchannel;
class Cscfilter;

/** What the gate and compressor pages share: a threshold fader with the channel's level meter,
    a gain-reduction meter, a row of faders with their scales and value boxes, a key-source list,
    the on and filter switches, four preset buttons, the transfer curve, the time curve and the
    key-filter curve, and the two side columns. A subclass binds its own node, adds its
    selectors and captions, and says which curve a change recomputes. Message thread only. */
class DynamicsPage : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 882;
    static constexpr int pageHeight = 333;

    /** How a page differs from its twin in what the base builds. */
    struct Shape
    {
        int kind;                        // 0 gate, 1 compressor: graphs, fader block and meters
        std::vector<int> scaleTypes;     // one per fader, left to right
        const char* onText;              // the on switch
        std::array<const char*, 4> presets;
        const char* keyPrefix;           // "Chan " or "Chn "
        const char* presetTitle;         // the confirmation's title
        int presetSection;               // applyDynamicsPreset's section
        int reductionValue;              // meter bank 0 value of the gain-reduction meter
        int thresholdLevelValue;         // meter bank 0 value of the threshold fader's bar

        // Where the threshold column and the faders sit; scale i lies under fader i.
        juce::Rectangle<int> thresholdBoxBounds, thresholdBounds, meterBounds;
        std::vector<int> faderX;
        std::vector<juce::Rectangle<int>> boxBounds;
        int firstScaleWidth;
    };

    ~DynamicsPage() override;

    /** Shows a channel; hides the page when its strip lacks this page's node. */
    virtual void setChannel (int channel) = 0;

    /** Refreshes what a change entry touches and feeds the meters; always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** The preset buttons: asks first when the "confirm" preference says so. */
    void buttonClicked (juce::Button* button) override;

    int getChannel() const noexcept { return channel; }

    /** Hides the page while its channel lacks the node, else lays out the page. */
    void resized() override;

    // The controls, for the channel area's tests and pictures.
    mFader threshold;
    gMeter reductionMeter;
    std::vector<std::unique_ptr<Cfaderscale>> scales;
    std::vector<std::unique_ptr<xFader>> faders;
    xTextbox thresholdBox;
    std::vector<std::unique_ptr<xTextbox>> boxes;
    xCombobox keySource;
    xButton onSwitch, filterSwitch;
    std::array<xButton, 4> presetButtons;
    Cdyngraph graph;
    CtimeCurve timeCurve;
    CenvCurve filterCurve;
    ChannelInputField header;
    ChannelOutputField output;

protected:
    DynamicsPage (juce::Component* owner, Shape shape);

    /** The page's node in the strip is there: a subclass answers for the shown channel. */
    virtual bool hasNode() const = 0;

    /** What a change of p does beyond refreshing its controls: a parameter of the transfer
        curve recomputes it, a time parameter repaints the time curve. */
    virtual void reactToChange (const Cparam* p);

    /** The transfer curve of the shown channel, computed again. */
    virtual void computeCurve() = 0;

    /** The subclass's own controls, placed after the shared ones. */
    virtual void placeOwn() = 0;

    /** Stores the channel; false (page hidden) when its strip lacks the node, else shows the
        page, the columns and empty meters. */
    bool showChannel (int channel);

    /** The shown strip, or null. */
    Cchannel* strip() const;

    /** Binds the controls both pages have. */
    void bindShared (Cparam* thr, Cparam* on, Cscfilter* filter, Cparam* keysrc);

    /** Fader i bound to p (shown), and box i following it. */
    void bindFader (int i, Cparam* p);
    void hideFader (int i);

    /** The three graphs for the shown channel, in their on or off colours. */
    void showCurves();

    /** The curve blue while the on switch's parameter is on, else grey. */
    void colourCurve();

    /** The key filter's line and fill in cyan while it is on, else grey. */
    void colourFilterCurve();
    void updateKeyFilter();

    void paintFrames (juce::Graphics& g) const;

    Cscfilter* shownFilter = nullptr;
    std::vector<const Cparam*> curveParams, timeParams;    // set by the subclass's setChannel
    int channel = 0;
    BindingSet bindings;
    const Shape shape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsPage)
};
