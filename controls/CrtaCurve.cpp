/*
 * Draws a spectrum analyser as bars with held peak lines or as an upward-scrolling spectrogram,
 * over an optional log-frequency grid and a caption naming the analysed source. The data source
 * gives one level per band in 1/256 dB. paint uses a block only once setNewData has marked it,
 * updating the bars or adding a spectrogram row and then running automatic gain. Band edges and
 * the vertical scale come from the size at the last setup call. Every level gets displayOffset
 * added; automatic gain moves that offset and mirrors it to the local tree.
 */
#include "CrtaCurve.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Static, so every analyser shares it: whether the last automatic gain step found the signal low.
bool CrtaCurve::lastAdjustmentLow = false;

namespace
{
    // Levels here are in 1/256 dB, as autoGainStep shows; noPeak marks a band with no held peak.
    constexpr int noPeak = -51200;                 // -200 dB
    const juce::Colour peakLineColour (0xff80ffff);

    // Automatic gain: the level of the band average below which the signal counts as low,
    // and how many analyses the gain rests after it jumped down to catch a loud band.
    constexpr int barThreshold = -6144;            // -24 dB
    constexpr int spectrogramThreshold = -7168;    // -28 dB
    constexpr int barPause = 20;
    constexpr int spectrogramPause = 10;
    constexpr int autoGainStep = 64;               // a quarter dB

    // Maps 1/256 dB to palette steps: 0 gives 0, -3840 (-15 dB) gives -125, -7680 (-30 dB) gives
    // -250.
    int rampLevel (int level) noexcept
    {
        // 32768 / (30 x 256 / 250): 250 entries over 30 dB, in 1/32768 steps.
        return (int) (((int64_t) level * 32000 / 30) >> 15);
    }
}

//==============================================================================
CrtaCurve::CrtaCurve (int)
    : spectrogramImage (juce::Image::ARGB, 200, 100, true)
{
    std::fill (std::begin (peakLevel), std::end (peakLevel), noPeak);

    for (int i = 0; i < 250; ++i)
        ramp[i] = rampColour (i);

    resized();
}

// Five segments of 50 entries, with s turning a step of 0-49 into 0-250; index 0 is transparent,
// so the floor of the range draws nothing.
juce::PixelARGB CrtaCurve::rampColour (int index) noexcept
{
    auto s = [] (int k) { return (juce::uint8) (256 * k / 50); };
    const juce::uint8 alpha = 0xb0;

    if (index <= 0)
        return juce::PixelARGB (0, 0, 0, 0);
    if (index < 50)
        return juce::PixelARGB (alpha, 0, 0, s (index));                 // black to blue
    if (index < 100)
        return juce::PixelARGB (alpha, 0, s (index - 50), 255);          // blue to cyan
    if (index < 150)
        return juce::PixelARGB (alpha, 0, 255, s (149 - index));         // cyan to green
    if (index < 200)
        return juce::PixelARGB (alpha, s (index - 150), 255, 0);         // green to yellow
    if (index < 250)
        return juce::PixelARGB (alpha, 255, s (249 - index), 0);         // yellow to red

    return juce::PixelARGB (0, 0, 0, 0);
}

// factor is pixelsPerDb (height x 128 / range), so 0 dB gives height and -range dB gives 0; with
// height 200 and range 60, -7680 (-30 dB) gives 200 - 100 = 100.
int CrtaCurve::levelToPixels (int factor, int height, int level) noexcept
{
    return height + (int) (((int64_t) factor * level) >> 15);
}

// 0 dB and above land on 249 (red), -15 dB on 124, -30 dB and below on 0 (transparent).
int CrtaCurve::rampIndex (int level) noexcept
{
    return juce::jlimit (0, 249, rampLevel (level) + 249);
}

//==============================================================================
void CrtaCurve::setDataSource (DataSource source) { dataSource = std::move (source); }
void CrtaCurve::setOpacity (float factor)          { opacity = factor; }
void CrtaCurve::setNewData (bool hasNewData)       { newData = hasNewData; }

void CrtaCurve::setSpectrogram (bool spectrogram)
{
    // Bars from before a spectrogram would show a block long gone.
    if (spectrogram != spectrogramMode)
        hasBars = false;

    spectrogramMode = spectrogram;
    resized();
}

void CrtaCurve::setup (int rangeDb, bool autoGainOn, int offsetDb, bool showGridOn)
{
    jassert (rangeDb > 0);
    // The jassert only stops debug builds; the clamp keeps the division below away from zero.
    rangeDb = std::max (1, rangeDb);

    // Edges are evenly spaced from 0 to the width; band i covers bandEdges[i] up to bandEdges[i +
    // 1].
    const float step = (float) getWidth() / (float) bandCount;
    float edge = 0.0f;

    for (int i = 0; i <= bandCount; ++i)
    {
        bandEdges[i] = (int) edge;
        edge += step;
    }

    pixelsPerDb = getHeight() * 128 / rangeDb;
    maximumOffsetDb = 90 - rangeDb;

    // Switching automatic gain on keeps the offset it starts from; staying on keeps the one it
    // has reached even when the range shrinks, and lets the automatic gain bring it down.
    if (! (autoGainOn && autoGain))
    {
        if (! autoGainOn)
            displayOffset = offsetDb * 256;

        autoGain = autoGainOn;
        displayOffset = juce::jlimit (0, std::max (0, maximumOffsetDb * 256), displayOffset);
    }

    autoGainPause = 0;
    showGrid = showGridOn;
}

void CrtaCurve::clearImage()
{
    spectrogramImage.clear (spectrogramImage.getBounds());
}

// The old picture is stretched to the new size rather than cleared; in bar mode the image is left
// alone.
void CrtaCurve::resized()
{
    if (spectrogramMode)
        spectrogramImage = spectrogramImage.rescaled (std::max (1, getWidth()), std::max (1, getHeight()));
}

juce::uint8 CrtaCurve::scaledAlpha (int alpha) const noexcept
{
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) alpha * opacity));
}

//==============================================================================
void CrtaCurve::paint (juce::Graphics& g)
{
    paintGrid (g);
    paintCaption (g);

    // Without a data source or values, only the grid and caption are drawn.
    const MeterValue* values = dataSource != nullptr ? dataSource() : nullptr;

    if (values != nullptr)
    {
        if (spectrogramMode)
        {
            // Only a block marked new scrolls the spectrogram or advances peak hold and auto gain.
            if (newData)
            {
                paintSpectrogramRow (values);
                applyAutoGain (values, spectrogramThreshold, spectrogramPause);
            }

            g.drawImageAt (spectrogramImage, 0, 0);
        }
        else
        {
            if (newData)
            {
                takeBars (values);
                applyAutoGain (values, barThreshold, barPause);
            }

            paintBars (g);
        }
    }

    // Cleared on every paint, so a block is consumed once even when no values were drawn.
    newData = false;
}

void CrtaCurve::paintGrid (juce::Graphics& g)
{
    if (! showGrid || gridColour == background)
        return;

    const int width = getWidth();
    const int height = getHeight();
    g.setColour (gridColour);

    // Decades and their multiples on the log axis from 20 Hz (ln 20) over three decades.
    auto frequencyLine = [&] (double f)
    {
        // x = ln(f / 20) / ln 1000 x width: 20 Hz at 0, 20 kHz at width, 1 kHz at about 0.57 of
        // it.
        const int x = (int) ((std::log (f) - 2.995732274) * 0.144764827 * width);
        g.drawVerticalLine (x, 0.0f, (float) height);
    };

    for (int i = 1; i <= 9; ++i)
    {
        frequencyLine (10.0 * i);
        frequencyLine (100.0 * i);
        frequencyLine (1000.0 * i);
    }

    frequencyLine (10000.0);

    // Five lines split the height into six, in bar mode only.
    if (! spectrogramMode && width - 2 > 2)
        for (int i = 1; i <= 5; ++i)
            g.drawHorizontalLine ((int) ((float) height / 6.0f * (float) i), 2.0f, (float) (width - 2));
}

void CrtaCurve::paintCaption (juce::Graphics& g)
{
    if (mixerTree == nullptr)
        return;

    const auto& rta = *mixerTree->stat->rta;
    const int width = getWidth();

    g.setColour (gridColour);
    g.setFont (juce::Font (getHeight() == 156 ? 12.0f : 16.0f, juce::Font::bold));

    if (rta.source->getIndex() == 32)
    {
        g.drawText ("Monitor", width - 104, 4, 100, 18, juce::Justification::centredRight, false);
        return;
    }

    // The source's option texts are the short names "Ch01".."LR".
    g.drawText (rta.source->getString(), width - 104, 4, 100, 18, juce::Justification::centredRight, false);
    g.drawText (rta.pos->getIndex() != 0 ? "Post" : "Pre", width - 104, 20, 100, 20, juce::Justification::centredRight, false);
}

void CrtaCurve::paintSpectrogramRow (const MeterValue* values)
{
    const int width = spectrogramImage.getWidth();
    const int height = spectrogramImage.getHeight();

    // Scrolls everything up one row; the new analysis goes in the bottom row.
    if (height > 1)
        spectrogramImage.moveImageSection (0, 0, 0, 1, width, height - 1);

    // The image holds premultiplied pixels, so each entry gets the opacity and is premultiplied
    // first.
    juce::PixelARGB shown[250];

    for (int i = 0; i < 250; ++i)
    {
        shown[i] = ramp[i];
        shown[i].setAlpha (scaledAlpha (ramp[i].getAlpha()));
        shown[i].premultiply();
    }

    juce::Image::BitmapData row (spectrogramImage, 0, height - 1, width, 1, juce::Image::BitmapData::writeOnly);

    for (int band = 0; band < bandCount; ++band)
    {
        const auto colour = shown[rampIndex (values[band] + displayOffset)];
        // Edges come from the width at setup, so they are clamped to the image width.
        const int end = std::min (bandEdges[band + 1], width);

        for (int x = std::max (0, bandEdges[band]); x < end; ++x)
            reinterpret_cast<juce::PixelARGB*> (row.getPixelPointer (x, 0))->set (colour);
    }
}

void CrtaCurve::takeBars (const MeterValue* values)
{
    const int height = getHeight();
    // Peak hold in seconds, 0 to 8; 0 makes the peak follow the level and hides the line.
    const int peakHold = mixerTree != nullptr ? juce::jlimit (0, 8, mixerTree->prefs->rta->peakhold->getIndex()) : 0;

    for (int band = 0; band < bandCount; ++band)
    {
        const int level = values[band] + displayOffset;

        if (peakHold == 0)
        {
            peakLevel[band] = level;
        }
        else if (level > peakLevel[band])
        {
            peakLevel[band] = level;
            holdCount[band] = 0;
        }
        else
        {
            // Counts analyses since the last new peak; with peakhold 2 the peak holds 40 analyses,
            // then falls 25/256 dB each.
            if (holdCount[band] < INT_MAX)
                ++holdCount[band];

            // Held for peakhold seconds' worth of analyses (20 a second), then falling.
            if (holdCount[band] >= peakHold * 20 && peakLevel[band] > noPeak)
                peakLevel[band] -= 50 / peakHold;
        }

        const int peak = peakHold == 0 ? noPeak : peakLevel[band];
        const int newPeakPosition = juce::jlimit (-1, height, levelToPixels (pixelsPerDb, height, peak));
        const int bar = std::min (levelToPixels (pixelsPerDb, height, level), height);

        // The line shows where the peak stood at the previous analysis, above the bar.
        shownLevel[band] = level;
        // A peak line is kept only when the previous peak stood above the current bar.
        shownPeakLine[band] = peakPosition[band] >= 0 && peakPosition[band] > bar ? peakPosition[band] : -1;
        peakPosition[band] = newPeakPosition;
    }

    hasBars = true;
}

void CrtaCurve::paintBars (juce::Graphics& g)
{
    if (! hasBars)
        return;

    const int height = getHeight();
    const auto bars = barColour.withAlpha (scaledAlpha (barColour.getAlpha()));
    const auto peaks = peakLineColour.withAlpha (scaledAlpha (255));

    for (int band = 0; band < bandCount; ++band)
    {
        const int bar = std::min (levelToPixels (pixelsPerDb, height, shownLevel[band]), height);
        const int x = bandEdges[band];
        const int bandWidth = bandEdges[band + 1] - x;

        if (bar > 0)
        {
            g.setColour (bars);
            g.fillRect (x, height - bar, bandWidth, bar);
        }

        if (shownPeakLine[band] >= 0)
        {
            g.setColour (peaks);
            g.fillRect (x, height - shownPeakLine[band], bandWidth, 1);
        }
    }
}

void CrtaCurve::applyAutoGain (const MeterValue* values, int threshold, int pause)
{
    if (! autoGain)
        return;

    // loudest starts from band 0, which the loop also visits; the average covers all bands.
    int loudest = values[0];
    int sum = 0;

    for (int band = 0; band < bandCount; ++band)
    {
        loudest = std::max (loudest, (int) values[band]);
        sum += values[band];
    }

    const int average = sum / bandCount;

    // A band above about 0.12 dB after the offset: drop the offset at once to catch it, and
    // rest before following the signal again.
    if ((int64_t) (displayOffset + loudest) * 32000 / 30 >= 32768)
    {
        displayOffset = -loudest;
        autoGainPause = pause;
        return;
    }

    // In bar mode a pause also skips publishing the offset; in spectrogram mode it is still
    // published.
    if (autoGainPause > 0)
    {
        --autoGainPause;

        if (! spectrogramMode)
            return;
    }
    else
    {
        // Steps a quarter dB up while the average after the offset is under the threshold, down
        // otherwise, until the maximum or 0.
        const bool low = average + displayOffset < threshold;

        if (low && displayOffset < maximumOffsetDb * 256)
            displayOffset += autoGainStep;
        else if (! low && displayOffset > 0)
            displayOffset -= autoGainStep;

        // In bar mode each change of direction rests the gain for barPause analyses.
        if (! spectrogramMode && low != lastAdjustmentLow)
            autoGainPause = barPause;

        lastAdjustmentLow = low;
    }

    // The offset is shown in dB on both rta gain values of the local tree.
    if (localTree != nullptr)
    {
        const float offsetDb = (float) displayOffset / 256.0f;
        localTree->rta->gain->setDisplayValue (offsetDb);
        localTree->rta->gain30->setDisplayValue (offsetDb);
    }
}
