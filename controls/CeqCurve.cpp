/*
 * Draws an EQ response built from second-order sections on a logarithmic 20 Hz to 20 kHz axis,
 * with one draggable FilterDrag handle per band. Owners feed the sections through setBand,
 * setLowCut and clearBand. The handles turn drags and wheel moves into changes on the selected
 * channel's EQ band or preamp low cut, through dragBand, and record the band in the local tree's
 * eqband parameter. Sections 4 and 5 serve as an input's low cut or as the second sections of
 * slope bands. frequencyCarry is static, so every curve shares its fractional drag steps.
 */
#include "CeqCurve.h"

#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/strips/Strip.h"
#include "model/strips/StripEq.h"
#include "model/strips/StripSections.h"
#include "resources/Images.h"

#include <cmath>

// Fractional frequency steps left over per band between drag events, shared by every CeqCurve
// instance.
float CeqCurve::frequencyCarry[8] = {};

namespace
{
    constexpr int firstReturnStrip = ChannelIndex::firstReturn;   // inputs below: preamp low cut
    constexpr int firstSlopeStrip = 16;     // strips from here on may carry slope types
    constexpr int slopeTypeBase = 6;        // setBand types from here on are slopes 0-7
    constexpr int eqTypeCodeBase = 16;      // "LCut".."HCut" are filter design codes 16-21
    constexpr float lowCutSpeed = 1.15f;    // the preamp low cut follows the mouse a bit faster
    constexpr int iconSize = 16;

    const juce::Colour crossColour (0xfffffaf8);
    const juce::Colour previewFrameColour (0xff464646);
    const juce::Colour disabledLine (0xff808080);
    const juce::Colour disabledFill (0x80808080);

    // Returns the local tree's selected strip, or null when either tree is missing or the index is
    // outside the strips. channelIndex is set even when out of range, and is left as given when a
    // tree is missing.
    Cchannel* selectedStrip (int& channelIndex)
    {
        if (mixerTree == nullptr || localTree == nullptr)
            return nullptr;

        channelIndex = localTree->chan->selidx->getIndex();
        return juce::isPositiveAndBelow (channelIndex, (int) ChannelIndex::stripCount) ? mixerTree->channels[channelIndex] : nullptr;
    }

    /** The band node of the selected channel's EQ, or null where the strip lacks it. */
    Cpeqband* selectedEqBand (int band)
    {
        int c = 0;
        auto* strip = selectedStrip (c);

        if (strip == nullptr || strip->eq == nullptr || ! juce::isPositiveAndBelow (band, strip->eq->bandCount))
            return nullptr;

        return strip->eq->bands[band];
    }
}

//==============================================================================
FilterDrag::FilterDrag (CeqCurve& owner, int bandIndex)
    : curve (owner), band (bandIndex)
{
    setSize (size, size);
}

void FilterDrag::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getScreenPosition();
    // Screen coordinates are used because paint moves the handle under the mouse during a drag,
    // which would shift local positions.
    lastX = p.x;
    lastY = p.y;
    // Pressing a handle records its band in the local tree before any drag happens.
    CeqCurve::setSelectedBandParam (band);
}

void FilterDrag::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.getScreenPosition();
    const int dx = p.x - lastX;
    const int dy = p.y - lastY;

    if (dx != 0)
    {
        // Every horizontal pixel counts; lastX advances only when a move was applied.
        curve.dragBand (band, CeqCurve::dragFrequency, dx);
        lastX = p.x;
    }

    // A 1-pixel wobble is not a gain change; each 2 pixels are half a dB.
    if (std::abs (dy) > 1)
    {
        const bool qDrag = e.mods.isCtrlDown() || e.mods.isRightButtonDown();
        // dy / 2 truncates toward zero, so 3 pixels give 1 step; lastY then jumps to the current
        // position and drops the odd pixel.
        curve.dragBand (band, qDrag ? CeqCurve::dragQ : CeqCurve::dragGain, dy / 2);
        lastY = p.y;
    }
}

void FilterDrag::mouseUp (const juce::MouseEvent&)
{
    lastX = 0;
    lastY = 0;
}

void FilterDrag::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A nonzero mousewheeloff preference disables wheel editing on handles.
    if (mixerTree != nullptr && mixerTree->localPrefs->mousewheeloff->getIndex() != 0)
        return;

    // A purely sideways wheel has no direction for Q.
    if (wheel.deltaY == 0.0f)
        return;

    int c = 0;
    selectedStrip (c);

    // On inputs (strips below the first return) only bands 0-3 take a Q change from the wheel;
    // from the first return on, every band does.
    if (c >= firstReturnStrip || band < 4)
        if (auto* node = selectedEqBand (band))
            node->q->setIndex (node->q->getIndex() + (wheel.deltaY < 0.0f ? -1 : 1));

    // Selects the band even when nothing changed, e.g. an input's band 4.
    curve.selectBand (band);
}

void FilterDrag::paint (juce::Graphics& g)
{
    g.setColour (curve.getBandColour (band));
    g.drawEllipse (1.0f, 1.0f, (float) size - 2.0f, (float) size - 2.0f, 2.0f);
}

//==============================================================================
CeqCurve::CeqCurve (int graphMode, juce::Component*)
    : mode (graphMode), range (graphMode == 0 ? 40 : 30)
{
    // Each section starts with the same coefficients that clearBand restores.
    for (auto& s : sections)
        s = { 0.0, 1.0, 0.0, 0.0, 0.0 };

    // Mode 0 draws two curves, the low cut and the EQ; other modes start with none.
    curveCount = mode == 0 ? 2 : 0;

    lowCutIcon = Images::get ("eqIcon.lowCut");

    for (int b = 0; b < handleCount; ++b)
    {
        bandIcons[b] = Images::get ("eqIcon.band" + juce::String (b + 1));
        handles[b] = std::make_unique<FilterDrag> (*this, b);
        // Handles start hidden; setBandCount shows the first n of them.
        addChildComponent (*handles[b]);
    }
}

CeqCurve::~CeqCurve() = default;

//==============================================================================
void CeqCurve::setBand (int channelIndex, int band, int type, float frequency, float gain, float q)
{
    // The channel is stored before validation, so paint's choice of sections follows the last call
    // even when the band is rejected.
    channel = channelIndex;

    if (! juce::isPositiveAndBelow (band, sectionCount) || type < 0)
        return;

    const bool slopeStrip = channelIndex >= firstSlopeStrip && channelIndex < ChannelIndex::stripCount;

    if (type >= slopeTypeBase)
    {
        // Only the outer bands of buses and the main strip can be slopes; they take two sections.
        if (! slopeStrip || (band != 0 && band != 5) || type - slopeTypeBase > 7)
            return;

        const int first = band == 0 ? 0 : 4;
        // Band 0's slope fills sections 0 and 1 (last argument false), and band 5's slope fills
        // sections 4 and 5 (true).
        designCutFilter (sections + first, type - slopeTypeBase, frequency, band == 5);
        bandFrequency[first] = frequency;
        bandFrequency[first + 1] = frequency;
        bandGain[first] = gain;
        return;
    }

    // The inner neighbour of a slope band is the slope's second section.
    if (slopeStrip && (band == 1 || band == 4) && mixerTree != nullptr)
        if (auto* eq = mixerTree->channels[channelIndex]->eq; eq != nullptr && eq->bandCount == 6)
            if (eq->bands[band == 1 ? 0 : 5]->type->getIndex() >= slopeTypeBase)
                return;

    // Types 0-5 become design codes 16-21; for example, type 2 becomes code 18.
    computeBiquad (sections[band], eqTypeCodeBase + type, frequency, gain, q, 2);
    bandFrequency[band] = frequency;
    bandGain[band] = gain;
}

void CeqCurve::clearBand (int band)
{
    if (! juce::isPositiveAndBelow (band, sectionCount))
        return;

    sections[band] = { 0.0, 1.0, 0.0, 0.0, 0.0 };
    bandGain[band] = 0.0f;
}

void CeqCurve::setLowCut (float frequency)
{
    // The preamp low cut fills sections 4 and 5 as two code-23 sections with different Q. Its
    // handle is shown as band 4 at 0 dB.
    computeBiquad (sections[4], 23, frequency, 0.0f, 0.5411961f, 2);
    computeBiquad (sections[5], 23, frequency, 0.0f, 1.306563f, 2);
    bandFrequency[4] = frequency;
    bandGain[4] = 0.0f;
}

void CeqCurve::setBandCount (int n)
{
    // A negative count or one above handleCount is ignored and leaves the current visibility as it
    // was.
    if (n < 0 || n > handleCount)
        return;

    handleFirst = 0;
    handleEnd = n;

    // Holds the message manager lock while child visibility changes, so this may also be called
    // off the message thread.
    const juce::MessageManagerLock lock;

    for (int b = 0; b < handleCount; ++b)
        handles[b]->setVisible (b < n);
}

void CeqCurve::setSelectedBandParam (int band)
{
    if (localTree == nullptr)
        return;

    auto* eqband = localTree->chan->eqband;
    // Clamped to the parameter's own index range, so a band outside it is pinned to the nearest
    // limit.
    eqband->setIndex (juce::jlimit (eqband->minIndex, eqband->maxIndex, band));
}

void CeqCurve::selectBand (int band)
{
    selectedBand = band;
    setSelectedBandParam (band);
}

void CeqCurve::dragBand (int band, int what, int amount)
{
    int c = 0;
    auto* strip = selectedStrip (c);

    const auto moveFrequency = [band, this] (Cparam& f, float pixels)
    {
        // Pixels scale by frequencyScale and the remainder carries over. At width 402 the scale is
        // 0.5, so two 1-pixel moves give 0 steps and then 1.
        const float v = pixels * frequencyScale + frequencyCarry[band];
        const int steps = (int) v;     // toward zero, so small moves either way accumulate
        frequencyCarry[band] = v - (float) steps;
        f.setIndex (f.getIndex() + steps);
    };

    if (strip != nullptr && juce::isPositiveAndBelow (band, 8))
    {
        // An input's bands 4 and 5 edit the preamp's hpf parameter, and only by frequency drags.
        if (c < firstReturnStrip && (band == 4 || band == 5))
        {
            // An input's bands 4 and 5 are its preamp low cut: frequency only.
            if (what == dragFrequency && strip->preamp != nullptr && strip->preamp->hpf != nullptr)
                moveFrequency (*strip->preamp->hpf, (float) amount * lowCutSpeed);
        }
        else if (auto* node = selectedEqBand (band))
        {
            switch (what)
            {
                case dragFrequency: moveFrequency (*node->f, (float) amount); break;
                // Subtracts half a dB per unit because screen y grows downward, so dragging up
                // raises the gain.
                case dragGain:      node->g->setDisplayValue (node->g->getDisplayValue() - (float) amount * 0.5f); break;
                case dragQ:         node->q->setIndex (node->q->getIndex() + amount); break;
                default:            break;
            }
        }
    }

    // The band is selected even when no strip or node was found.
    selectBand (band);
}

//==============================================================================
void CeqCurve::setLineColour (int curve, juce::Colour colour)
{
    if (juce::isPositiveAndBelow (curve, 2))
        lineColours[curve] = colour;
}

void CeqCurve::setFillColour (int curve, juce::Colour colour)
{
    if (juce::isPositiveAndBelow (curve, 2))
        fillColours[curve] = colour;
}

void CeqCurve::setBandColour (int band, juce::Colour colour)
{
    if (juce::isPositiveAndBelow (band, handleCount))
        bandColours[band] = colour;
}

// fillMode 1 fills without a stroke: paintCurve fills when fillMode is nonzero and strokes when it
// is not 1.
void CeqCurve::setFillOnly()                                   { fillMode = 1; }

void CeqCurve::setHandleFrequency (int band, float frequency)
{
    if (juce::isPositiveAndBelow (band, 8))
        bandFrequency[band] = frequency;
}

void CeqCurve::setHandleGain (int band, float gain)
{
    if (juce::isPositiveAndBelow (band, 8))
        bandGain[band] = gain;
}

//==============================================================================
double CeqCurve::axisPosition (double frequency) noexcept
{
    // Maps a frequency to 0..1 on the axis: 20 Hz gives 0, about 632 Hz gives 0.5 and 20 kHz gives
    // 1. Values at or below zero are floored before the log.
    return std::log (std::max (frequency, 0.00001) / 20.0) / std::log (1000.0);
}

double CeqCurve::axisFrequency (double x, double width) noexcept
{
    // Inverse of axisPosition; an x beyond the width is held at 20 kHz.
    return 20.0 * std::pow (1000.0, std::min (1.0, x / width));
}

float CeqCurve::levelToY (double level, int h) const noexcept
{
    // 0 dB lies zeroFraction of the height above the bottom, and -range dB at the bottom. With h
    // 100, range 40 and zeroFraction 0.5: 0 dB is y 50, -40 dB is y 100 and +40 dB is y 0.
    return (float) (h - (level / range + 1.0) * h * zeroFraction);
}

bool CeqCurve::isInputLowCutHandle (int band) const noexcept
{
    // With six EQ bands, band 4 is an EQ band; otherwise its handle stands for the input low cut.
    return band == 4 && eqBandCount != 6;
}

void CeqCurve::resized()
{
    // 201 frequency steps span the full width; a zero width falls back to one step per pixel.
    frequencyScale = getWidth() > 0 ? 201.0f / (float) getWidth() : 1.0f;
}

void CeqCurve::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.fillAll (background);

    // The grid is drawn only on graphs wider than 200 pixels, and only when its colour differs
    // from the background.
    if (w > 200 && gridColour != background)
        paintGrid (g, w, h);

    for (int i = 0; i < curveCount && i < 2; ++i)
    {
        if (i == 0)
        {
            // Curve 0 is the low cut alone (sections 4 and 5), drawn only when curveFlags equals
            // lowCutOn exactly.
            if (curveFlags == lowCutOn)
                paintCurve (g, w, h, 4, 6, lineColours[0], fillColours[0]);
        }
        else
        {
            // Buses, the main strip and an input whose low cut is on draw all six sections.
            const int end = (channel > 20 || curveFlags > lowCutOn) ? 6 : 4;
            const bool on = (curveFlags & eqOn) != 0;
            // The EQ curve is greyed when the eqOn flag is clear.
            paintCurve (g, w, h, 0, end, on ? lineColours[1] : disabledLine, on ? fillColours[1] : disabledFill);
        }
    }

    paintHandles (g, w, h);

    // Small previews, 43 pixels wide or less, get a 0 dB line and a frame.
    if (w <= 43)
    {
        g.setColour (gridColour);
        g.drawHorizontalLine ((int) ((1.0f - zeroFraction) * (float) h), 0.0f, (float) w);
        g.setColour (previewFrameColour);
        g.drawRect (getLocalBounds(), 1);
    }
}

void CeqCurve::paintGrid (juce::Graphics& g, int w, int h)
{
    g.setColour (gridColour);

    const auto verticalLine = [&] (double frequency)
    {
        const double t = axisPosition (frequency);

        if (t >= 0.0 && t <= 1.0)
            g.drawVerticalLine ((int) (t * w), 0.0f, (float) h);
    };

    // Lines at 10-90, 100-900 and 1000-9000 Hz; those below 20 Hz fall outside 0..1 and are
    // skipped.
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int i = 1; i <= 9; ++i)
            verticalLine ((double) (decade * i));

    verticalLine (500.0);
    verticalLine (20000.0);

    g.fillRect (2.0f, (1.0f - zeroFraction) * (float) h, (float) (w - 4), 2.0f);

    // Divisions of 5 dB, or 10 dB for ranges over 99. Range 40 gives 8 rows, drawn only when h is
    // at least 24.
    const int c = range > 99 ? range / 10 : range / 5;

    if (h >= 3 * c && c >= 2)
        for (int j = 1; j < c; ++j)
            g.drawHorizontalLine (j * h / c, 2.0f, (float) (w - 2));
}

void CeqCurve::paintCurve (juce::Graphics& g, int w, int h, int first, int end, juce::Colour line, juce::Colour fill)
{
    const BiquadSection* chain = sections + first;
    const int count = end - first;

    juce::Path stroke;
    stroke.preallocateSpace (3 * w + 12);
    // Starts at the 20 Hz level at x 0 and continues from x 2. Each point is the chain's level at
    // that column's frequency.
    stroke.startNewSubPath (0.0f, levelToY (sectionsCurveLevel (chain, count, 20.0), h));

    for (int x = 2; x < w; ++x)
        stroke.lineTo ((float) x, levelToY (sectionsCurveLevel (chain, count, axisFrequency (x, w)), h));

    if (fillMode != 0)
    {
        juce::Path area (stroke);
        // The fill closes at mid-height rather than the bottom, so it shades between the curve and
        // h / 2.
        area.lineTo ((float) w, (float) h * 0.5f);
        area.lineTo (0.0f, (float) h * 0.5f);
        area.closeSubPath();
        g.setColour (fill);
        g.fillPath (area);
    }

    if (fillMode != 1)
    {
        g.setColour (line);
        g.strokePath (stroke, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void CeqCurve::paintHandles (juce::Graphics& g, int w, int h)
{
    const int half = FilterDrag::size / 2;

    for (int b = handleFirst; b < handleEnd; ++b)
    {
        const int x = (int) (w * axisPosition (bandFrequency[b]));
        // Gain 0 sits at mid-height, and a gain of one full range moves the handle by the whole
        // height. With h 100, range 30 and gain +6, y is 30.
        const int y = (int) ((float) h * 0.5f - (float) h * bandGain[b] / (float) range);
        // Painting also moves each handle component to its band's current point.
        handles[b]->setTopLeftPosition (x - half, y - half);

        g.setColour (bandColours[b]);
        g.drawVerticalLine (x, 14.0f, (float) h);

        const bool lowCut = isInputLowCutHandle (b);

        if (! lowCut)
        {
            g.setColour (crossColour);
            g.drawVerticalLine (x, (float) (y - 4), (float) (y + 5));
            g.drawHorizontalLine (y, (float) (x - 4), (float) (x + 5));
        }

        // Images take the opacity of the current colour, which may be a transparent band colour.
        const auto& icon = lowCut ? lowCutIcon : bandIcons[b];
        g.setOpacity (1.0f);
        g.drawImage (icon, x - iconSize / 2, 0, iconSize, iconSize, 0, 0, icon.getWidth(), icon.getHeight());
    }

    // The selected handle is raised so it takes clicks where handles overlap.
    if (selectedBand >= 0 && selectedBand < handleEnd)
        handles[selectedBand]->toFront (false);
}
