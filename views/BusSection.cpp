/*
 * Builds and runs the bus panel: seven columns, the buses in columns 0 to 5 and the main strip in
 * column 6. Each column has a parametric-EQ curve or graphic-EQ thumbnail, a compressor thumbnail
 * with a reduction meter, a pan bar and a channel strip. handleMessage feeds meter banks to the
 * faders and reduction meters, and passes local changes to whichever column parts are bound to the
 * changed parameter. Transparent xButton areas over the thumbnails take clicks: a plain click
 * selects the column's channel and opens the matching channel-area tab, while Ctrl or a right
 * click toggles that section's switch. paint outlines the head of the selected column.
 */
#include "BusSection.h"

#include "controls/Placement.h"
#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "views/FaderSection.h"
#include "views/strips/ChannelAreaLookup.h"
#include "views/strips/HeadControls.h"
#include "views/strips/StripPanelFrame.h"

namespace
{
    using namespace headControls;

    // Meter entries are used only from group 1: bank 1 carries levels and bank 6 carries gain
    // reduction.
    constexpr int meterGroup = 1;
    constexpr int levelBank = 1;
    constexpr int reductionBank = 6;
    // The last column, 6, is the main strip; columns 0 to 5 are the buses.
    constexpr int mainColumn = BusSection::columnCount - 1;
    constexpr int mainColumnX = 302;
    // Height of the selection outline that paint draws over a column's head.
    constexpr int headHeight = 100;

    // A missing parameter, or one at index 0, counts as off.
    bool isOn (const Cparam* p) noexcept
    {
        return p != nullptr && p->getIndex() != 0;
    }

    // Dereferences mixerTree and the channel's entry without checks.
    Cchannel& stripOf (int channel) { return *mixerTree->channels[channel]; }

    /** The column of a strip, or -1 when the panel does not show it. */
    int columnOfChannel (int channel) noexcept
    {
        // The inverse of channelOf: firstBus + 3 gives column 3 and mainStrip gives 6. Channels
        // below firstBus or from firstBus + 6 up, other than mainStrip, give -1.
        if (channel == ChannelIndex::mainStrip)
            return mainColumn;

        if (channel >= ChannelIndex::firstBus && channel < ChannelIndex::firstBus + mainColumn)
            return channel - ChannelIndex::firstBus;

        return -1;
    }

    // A strip with no EQ mode parameter, or with mode index 0, shows the parametric curve. Any
    // other mode shows the graphic EQ.
    bool isEqCurveShown (int channel)
    {
        const auto* mode = stripOf (channel).eq->mode;
        return mode == nullptr || mode->getIndex() == 0;
    }
}

// Column 6 maps to the main strip and any other column to firstBus + column; for example, column 2
// gives firstBus + 2. There is no range check.
int BusSection::channelOf (int column) noexcept
{
    return column == mainColumn ? ChannelIndex::mainStrip : ChannelIndex::firstBus + column;
}

// Bus columns use the shared strip-panel position, while the main strip sits at a fixed x of 302.
int BusSection::columnX (int column) noexcept
{
    return column == mainColumn ? mainColumnX : stripPanelX (column);
}

//==============================================================================
BusSection::BusSection (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    setName ("Bus Section");

    for (int k = 0; k < columnCount; ++k)
        buildColumn (k);

    // A second pass, after every column exists, sets each compressor thumbnail's look from its
    // strip's dynamics switch.
    for (int k = 0; k < columnCount; ++k)
        showCompressorLook (k);

    setSize (panelWidth, panelHeight);
}

BusSection::~BusSection()
{
    // Detaches this panel from each area button it was added to as a listener in buildColumn.
    for (int k = 0; k < columnCount; ++k)
    {
        compressorAreas[(size_t) k]->removeListener (this);
        eqAreas[(size_t) k]->removeListener (this);
    }
}

void BusSection::buildColumn (int k)
{
    const auto column = (size_t) k;
    const int channel = channelOf (k);
    auto& strip = stripOf (channel);

    reductionMeters[column] = std::make_unique<gMeter> (5);
    addAndMakeVisible (*reductionMeters[column]);

    // Thumbnails ignore the mouse, so clicks reach the transparent areas added later in this
    // column, which lie above them.
    compressorThumbnails[column] = std::make_unique<Cdyngraph> (1, 32);
    compressorThumbnails[column]->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*compressorThumbnails[column]);

    eqThumbnails[column] = makeEqThumbnail (this);
    addAndMakeVisible (*eqThumbnails[column]);
    // The curve is filled before showEqMode decides which of the two thumbnails is visible.
    refreshEqThumbnail (k);

    geqThumbnails[column] = std::make_unique<GeqGraph>();
    geqThumbnails[column]->setBackgroundColour (juce::Colour (0xff000000));
    geqThumbnails[column]->setInterceptsMouseClicks (false, false);
    geqThumbnails[column]->setChannel (channel);
    addAndMakeVisible (*geqThumbnails[column]);
    // Needs both EQ thumbnails of this column, so it comes after their creation.
    showEqMode (k);

    eqAreas[column] = std::make_unique<xButton>();
    // An invisible button bound to the EQ on switch; its refresh and toggleParam act on that
    // parameter.
    makeTransparentArea (*eqAreas[column]);
    eqAreas[column]->attachParam (strip.eq->on);
    eqAreas[column]->addListener (this);
    addAndMakeVisible (*eqAreas[column]);

    compressorAreas[column] = std::make_unique<xButton>();
    makeTransparentArea (*compressorAreas[column]);
    compressorAreas[column]->attachParam (strip.dyn->on);
    compressorAreas[column]->addListener (this);
    addAndMakeVisible (*compressorAreas[column]);

    panBars[column] = makePanBar();
    // Bound to the strip's pan parameter; handleMessage refreshes it when an entry for that
    // parameter arrives.
    bindPan (*panBars[column], strip.mix->pan);
    addAndMakeVisible (*panBars[column]);

    // The strip gets its channel in the constructor and again through setChannel.
    strips[column] = std::make_unique<ChannelStrip> (owner, channel);
    strips[column]->setChannel (channel);
    addAndMakeVisible (*strips[column]);
}

//==============================================================================
void BusSection::showCompressorLook (int k)
{
    showDynamicsLook (*compressorThumbnails[(size_t) k], isOn (stripOf (channelOf (k)).dyn->on));
}

void BusSection::showEqSwitch (int k)
{
    // Both thumbnails are coloured from the switch, so whichever one is visible matches it.
    const bool on = isOn (stripOf (channelOf (k)).eq->on);
    auto& geq = *geqThumbnails[(size_t) k];
    geq.setBarColour (juce::Colour (on ? curveColour : offGrey));
    geq.repaint();

    auto& curve = *eqThumbnails[(size_t) k];
    curve.curveFlags = on ? CeqCurve::eqOn : 0;
    curve.repaint();
}

// Shows exactly one of the two thumbnails, and refills the curve only when the curve is the one
// shown.
void BusSection::showEqMode (int k)
{
    const int channel = channelOf (k);
    const bool curveShown = isEqCurveShown (channel);
    auto& geq = *geqThumbnails[(size_t) k];

    showEqSwitch (k);
    geq.setChannel (channel);
    geq.setVisible (! curveShown);
    eqThumbnails[(size_t) k]->setVisible (curveShown);

    if (curveShown)
        refreshEqThumbnail (k);
}

void BusSection::refreshEqThumbnail (int k)
{
    // Ignores -1 from columnOfChannel, which the kindEqBand case passes on for channels this panel
    // does not show.
    if (k < 0 || k >= columnCount)
        return;

    const int channel = channelOf (k);
    auto& eq = *stripOf (channel).eq;
    auto& curve = *eqThumbnails[(size_t) k];

    // Bands stop at the lesser of the EQ's band count and maxBands. A null band slot is skipped
    // and keeps its earlier curve values.
    for (int b = 0; b < eq.bandCount && b < Cchpeq::maxBands; ++b)
        if (auto* band = eq.bands[b])
            curve.setBand (channel, b, (int) band->type->getIndex(), band->f->getDisplayValue(),
                           band->g->getDisplayValue(), band->q->getDisplayValue());

    // These strips have no low cut of their own: the flags carry only the EQ switch.
    curve.curveFlags = isOn (eq.on) ? CeqCurve::eqOn : 0;
    curve.repaint();
}

//==============================================================================
bool BusSection::handleMessage (const ChangeEntry& entry)
{
    // Without the mixer tree nothing is read. Every path returns false, so this panel never
    // consumes an entry.
    if (mixerTree == nullptr)
        return false;

    if (entry.kind == changeMeter)
    {
        if (entry.group != meterGroup || entry.data == nullptr)
            return false;

        const auto* values = static_cast<const MeterValue*> (entry.data);

        // Level bank: bus column k reads values[26 + k], so column 3 reads values[29]. The main
        // strip takes values 36 and 37 into its fader's channels 0 and 1.
        if (entry.index == levelBank)
        {
            for (int k = 0; k < mainColumn; ++k)
                strips[(size_t) k]->fader.setLevel (0, values[26 + k]);

            strips[(size_t) mainColumn]->fader.setLevel (0, values[36]);
            strips[(size_t) mainColumn]->fader.setLevel (1, values[37]);
        }
        else if (entry.index == reductionBank)
        {
            // Reduction bank: column k reads values[32 + k], and the main strip reads values[38].
            for (int k = 0; k < mainColumn; ++k)
                reductionMeters[(size_t) k]->setLevel (0, values[32 + k]);

            reductionMeters[(size_t) mainColumn]->setLevel (0, values[38]);
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    const void* d = entry.data;
    // This is -1 for strips the panel does not show; the cases below either check it or match
    // parameters by address.
    const int column = columnOfChannel (entry.index);
    auto& localPrefs = *mixerTree->localPrefs;

    switch (entry.group)
    {
        case kindStripConfig:
        case kindMix:
        case kindDca:
        case kindSoloSwitches:
            // A pan bar refreshes only when bound to the changed parameter, while every strip
            // receives the entry.
            for (int k = 0; k < columnCount; ++k)
            {
                if (panBars[(size_t) k]->isBoundTo (d))
                    panBars[(size_t) k]->refresh();

                strips[(size_t) k]->handleMessage (entry);
            }
            break;

        case kindDynamics:
            for (int k = 0; k < columnCount; ++k)
            {
                // The area bound to the changed dynamics switch refreshes and updates its look.
                // Otherwise, for the entry's own column, the compressor curve is recomputed from
                // its strip.
                if (compressorAreas[(size_t) k]->isBoundTo (d))
                {
                    compressorAreas[(size_t) k]->refresh();
                    showCompressorLook (k);
                }
                else if (k == column)
                {
                    compressorThumbnails[(size_t) k]->setCompressorCurve (channelOf (k));
                }
            }
            break;

        case kindParametricEq:
            // This break leaves only the loop, at the first area bound to the changed EQ switch;
            // the mode check below still runs.
            for (int k = 0; k < columnCount; ++k)
            {
                if (eqAreas[(size_t) k]->isBoundTo (d))
                {
                    eqAreas[(size_t) k]->refresh();
                    showEqSwitch (k);
                    break;
                }
            }

            // A change of a strip's EQ mode swaps that column between the curve and the graphic
            // EQ.
            for (int k = 0; k < columnCount; ++k)
                if (d == stripOf (channelOf (k)).eq->mode)
                    showEqMode (k);
            break;

        case kindEqBand:
            refreshEqThumbnail (column);
            break;

        case kindGraphicEq:
            if (column >= 0)
                geqThumbnails[(size_t) column]->repaint();
            break;

        case kindMuteGroups:
            // Mute-group changes reach the bus strips only, not the main strip in column 6.
            for (int k = 0; k < mainColumn; ++k)
                strips[(size_t) k]->handleMessage (entry);
            break;

        case kindLocal:
            // Only a change of selection matters here: the strips take the entry and the panel
            // repaints to move the outline.
            if (localTree != nullptr && d == localTree->chan->selidx)
            {
                for (auto& strip : strips)
                    strip->handleMessage (entry);

                repaint();
            }
            break;

        case kindLocalPrefs:
            // Only these three preferences are passed to the strips.
            if (d == localPrefs.fdrfine || d == localPrefs.invertmutes || d == localPrefs.newdcacolor)
                for (auto& strip : strips)
                    strip->handleMessage (entry);
            break;

        default:
            break;
    }

    return false;
}

//==============================================================================
void BusSection::buttonClicked (juce::Button* button)
{
    // Finds the column whose compressor or EQ area was clicked. Any other button runs through the
    // loop and nothing happens.
    for (int k = 0; k < columnCount; ++k)
    {
        auto* compressor = compressorAreas[(size_t) k].get();
        auto* eq = eqAreas[(size_t) k].get();

        if (button != compressor && button != eq)
            continue;

        // Read at click time, so Ctrl or a right click toggles the switch instead of opening a
        // tab.
        const auto mods = juce::ModifierKeys::currentModifiers;

        if (mods.isCtrlDown() || mods.isRightButtonDown())
        {
            // Switches the section instead of visiting it; the selection stays.
            auto& area = *static_cast<xButton*> (button);
            area.toggleParam();

            if (button == compressor)
                showCompressorLook (k);
            else
                showEqSwitch (k);

            return;
        }

        // The compressor area opens tab 5 and the EQ area opens tab 4, both for this column's
        // channel.
        openTab (button == compressor ? compressorTab : eqTab, k);
        return;
    }
}

void BusSection::openTab (int tab, int column)
{
    // If no channel area is found, the tab does not change, but the selection still moves to this
    // column's channel.
    if (auto* area = findChannelArea (*this, owner))
        area->setCurrentTab (tab);

    if (localTree != nullptr)
        localTree->chan->selidx->setIndex (channelOf (column));
}

//==============================================================================
void BusSection::paint (juce::Graphics& g)
{
    paintStripPanelFrame (g, *this);

    if (localTree == nullptr)
        return;

    // Maps the selected channel to a column; -1 means it is not on this panel, so no outline is
    // drawn.
    const int column = columnOfChannel (localTree->chan->selidx->getIndex());

    if (column < 0)
        return;

    g.setColour (juce::Colour (accent));
    // Bus outlines start at column × 47 + 2, so column 2 starts at 96; the main strip's starts at
    // 302. The outline covers the head, 100 px high.
    g.drawRect (column == mainColumn ? mainColumnX : column * 47 + 2, 2, ChannelStrip::stripWidth, headHeight, 1);
}

void BusSection::resized()
{
    // Keeps the fixed 351 by 467 size whatever the parent sets.
    setSize (panelWidth, panelHeight);
    PlacementTable rows;

    for (int k = 0; k < columnCount; ++k)
    {
        const auto column = (size_t) k;
        // b sits 2 px inside the column's left edge a. The head rows are the EQ at y 4, the
        // compressor at 39 and the pan bar at 75; the strip starts at 94.
        const int a = columnX (k);
        const int b = a + 2;

        rows.add (eqAreas[column].get(), b, 4, 43, 32);
        // The EQ area and both EQ thumbnails share one rectangle; showEqMode decides which
        // thumbnail is visible.
        rows.add (eqThumbnails[column].get(), b, 4, 43, 32);
        rows.add (geqThumbnails[column].get(), b, 4, 43, 32);
        rows.add (compressorAreas[column].get(), b, 39, 43, 32);
        // The compressor thumbnail is 4 px narrower than its area, leaving room for the 4 px
        // reduction meter at a + 41.
        rows.add (compressorThumbnails[column].get(), b, 39, 39, 32);
        rows.add (reductionMeters[column].get(), a + 41, 39, 4, 32);
        rows.add (panBars[column].get(), b, 75, 43, 19);
        rows.add (strips[column].get(), a, 94, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
    }

    // Placements are collected first and applied in one pass.
    rows.apply();

    // Curves are recomputed after the thumbnails have taken their new bounds.
    for (int k = 0; k < columnCount; ++k)
        compressorThumbnails[(size_t) k]->setCompressorCurve (channelOf (k));
}
