#pragma once

#include "controls/Cdyngraph.h"
#include "controls/CeqCurve.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/GeqGraph.h"
#include "views/strips/ChannelStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The strip panel of the Buses window: the six buses and the main strip, each a fader strip
    under a small head with its EQ (or graphic EQ) thumbnail, its compressor thumbnail with the
    gain-reduction meter, and a pan bar. A plain click on a thumbnail selects the strip and opens
    its channel tab; with Ctrl or the right button it switches that section instead. A new panel
    is built at each opening of its window. Message thread only. */
class BusSection : public juce::Component,
                   public juce::Button::Listener
{
public:
    static constexpr int columnCount = 7;   // buses 1-6, then the main strip
    static constexpr int panelWidth = 351;
    static constexpr int panelHeight = 467;
    static constexpr int eqTab = 4;
    static constexpr int compressorTab = 5;

    explicit BusSection (juce::Component* owner);
    ~BusSection() override;

    /** The strip a column shows: 21-26, or 31 for column 6. */
    static int channelOf (int column) noexcept;

    /** The left edge of a column: one strip apart for the buses, the main strip further right. */
    static int columnX (int column) noexcept;

    bool handleMessage (const ChangeEntry& entry);

    /** Feeds a column's EQ curve from its strip's bands and EQ switch, and repaints it. */
    void refreshEqThumbnail (int column);

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    template <class T> using Columns = std::array<std::unique_ptr<T>, columnCount>;

    // The column parts, for the window and tests.
    Columns<ChannelStrip> strips;
    Columns<xButton> compressorAreas, eqAreas;
    Columns<xFader> panBars;
    Columns<CeqCurve> eqThumbnails;
    Columns<GeqGraph> geqThumbnails;
    Columns<Cdyngraph> compressorThumbnails;
    Columns<gMeter> reductionMeters;

private:
    void buildColumn (int column);
    void showCompressorLook (int column);
    void showEqSwitch (int column);
    void showEqMode (int column);
    void openTab (int tab, int column);

    juce::Component* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusSection)
};
