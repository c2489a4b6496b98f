#pragma once

#include "link/MeterBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The mixer's 100-band real-time analyser as a graph: bars with an optional falling peak
    line, or a spectrogram that scrolls up one row per analysis with the newest at the bottom.

    It subscribes nothing itself: the owner gives it a source of the current 100 values (levels
    in 1/256 dB, the analyser block of meter bank 4), sets the new-data flag when a block came
    and repaints. A new block moves the bars, the peak lines and the spectrogram on; every paint
    draws the last of them, so a repaint for any other reason shows them too. With automatic gain the
    graph moves its display offset to follow the signal and writes it into the local analyser
    settings "gain" and "gain30", so the owner's gain controls follow. The graph fills no
    background: it is drawn over the owner's page or over an EQ curve. Message thread only. */
class CrtaCurve : public juce::Component
{
public:
    static constexpr int bandCount = 100;

    /** Returns the current 100 values, or null when there are none. */
    using DataSource = std::function<const MeterValue*()>;

    /** The argument has no effect; the graph has one shape for every owner. */
    explicit CrtaCurve (int unused = 0);

    void setDataSource (DataSource source);

    /** Multiplies the alpha of bars, peak lines and spectrogram pixels (1 until set). */
    void setOpacity (float factor);

    /** Set by the owner when a new analyser block is in the source; the next paint uses it. */
    void setNewData (bool hasNewData);

    /** Switches between bars and spectrogram; the spectrogram image is fitted to the graph. */
    void setSpectrogram (bool spectrogram);

    /** Fits the bands to the current width and the range to the height, and sets the display
        offset (clamped to 0 .. 90 - range dB) unless automatic gain was already on, which keeps
        the offset it has reached. */
    void setup (int rangeDb, bool autoGain, int offsetDb, bool showGrid);

    /** Empties the spectrogram. */
    void clearImage();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The height in pixels of a bar for level l (1/256 dB, offset added) on a graph of the given
        height and pixels-per-dB factor: 0 dB fills the height, minus the range is empty. */
    static int levelToPixels (int factor, int height, int level) noexcept;

    /** The colour ramp entry of a level: the 30 dB below 0 dB, about 8.3 entries per dB. */
    static int rampIndex (int level) noexcept;

    /** The spectrogram's colour for ramp entry i (0-249), before opacity: black through blue,
        cyan, green and yellow to red, all at alpha 0xB0; entry 0 is transparent. */
    static juce::PixelARGB rampColour (int index) noexcept;

private:
    void paintGrid (juce::Graphics& g);
    void paintCaption (juce::Graphics& g);
    void paintSpectrogramRow (const MeterValue* values);
    void takeBars (const MeterValue* values);
    void paintBars (juce::Graphics& g);
    void applyAutoGain (const MeterValue* values, int threshold, int pause);
    juce::uint8 scaledAlpha (int alpha) const noexcept;

    DataSource dataSource;
    const juce::Colour background { 0xff000000 };
    const juce::Colour gridColour { 0xff555555 };
    const juce::Colour barColour { 0xff00a0ff };
    juce::Image spectrogramImage;
    int bandEdges[bandCount + 1] = {};
    int peakLevel[bandCount];
    int peakPosition[bandCount] = {};
    int holdCount[bandCount] = {};
    int shownLevel[bandCount] = {};        // the last block's levels, offset added (1/256 dB)
    int shownPeakLine[bandCount] = {};     // its peak lines in pixels from the bottom, -1 for none
    bool hasBars = false;                  // a block came since bar mode began
    int pixelsPerDb = 0;           // height x 128 / range
    int displayOffset = 4608;      // 1/256 dB
    int autoGainPause = 0;
    int maximumOffsetDb = 60;
    float opacity = 1.0f;
    bool newData = false;
    bool autoGain = false;
    bool spectrogramMode = false;
    bool showGrid = false;
    juce::PixelARGB ramp[250];

    /** Whether the signal was low at the last automatic adjustment of any analyser graph: the
        graphs share it, so a change of state seen by one pauses the bars of the next. */
    static bool lastAdjustmentLow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrtaCurve)
};
