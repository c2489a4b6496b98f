/*
 * Builds the five-band compressor editor on the shared layout of type 59, with band meters placed
 * in its meter rows, and keeps it bound to one slot and half. attach takes the selected band from
 * the local selection or, while soloed, from the mixer's solo band, and parameterFor maps the
 * three band rows onto that band's parameters. viewSwitched and parameterChanged keep the mixer's
 * solo band, meter mode and band reset in step with the local switches, using showSwitch and
 * isOwnEcho to skip their own echoes. metersChanged feeds the bank's interleaved values to the
 * meters; paint draws band rows, meter area and crossover bar.
 */
#include "effects/editors/Cfxcombi.h"

#include "effects/editors/EffectMeterValues.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Ccombimtr.h"
#include "link/MeterBank.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

#include <cmath>

namespace
{
    // Parameter numbers of the A half; the B half's lie halfOffset further.
    constexpr int onPar = 1, soloPar = 2, spacingPar = 9, meterSelPar = 29;
    constexpr int firstBandPar = 14;   // threshold, gain and lock of band b at 14 + 3b, 15 + 3b, 16 + 3b

    // The local view switches this editor keeps in step: the meter modes 2 and 1, the band solo,
    // and the band reset that acts when it is switched on.
    constexpr int dotModeSwitch = 0, levelModeSwitch = 1, soloSwitch = 2, resetSwitch = 4;

    // Where band 0 of the A half lies in a slot's meter values; see metersChanged.
    constexpr int firstBandValue = 2;

    std::unique_ptr<juce::Component> makeBandMeter (int band)
    {
        return std::make_unique<Ccombimtr> (band);
    }

    /** The layout's rows with this editor's band meters in the meter rows. */
    const EffectLayout& combinatorLayout()
    {
        // Built once, on first use; without a shared layout for type 59 the editor gets an empty
        // one.
        static const EffectLayout layout = []
        {
            const auto* shared = EditorLayouts::forType (59);
            jassert (shared != nullptr);
            auto copy = shared != nullptr ? *shared : EffectLayout();

            for (auto& row : copy.rows)
                if (row.kind == EffectRow::Kind::meter && row.makeMeter == nullptr)
                    row.makeMeter = makeBandMeter;

            return copy;
        }();

        return layout;
    }

    // A null parameter reads as index 0, the same as off, band 0 or meter mode 0.
    int indexOf (const Cparam* p) { return p != nullptr ? (int) p->getIndex() : 0; }

    int truncated (double v) { return (int) std::trunc (v); }
}

const std::array<juce::uint32, Cfxcombi::bandCount> Cfxcombi::bandColours {
    0xfff98487, 0xffffc183, 0xfffabeff, 0xffb5b1ff, 0xff00ccc9
};

Cfxcombi::Cfxcombi (int internalType) : TableEffectEditor (combinatorLayout(), internalType)
{
    int meterCount = 0;

    for (int i = 0; i < (int) layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[(size_t) i];
        auto* component = getRowComponent (i);
        // Parameter rows numbered 14, 15 or 16, band 0's threshold, gain and lock, are recorded
        // for parameterFor; click areas on these numbers are not.
        const bool bandRow = row.local == EffectRow::none && row.par >= firstBandPar && row.par < firstBandPar + 3;

        if (bandRow && row.kind != EffectRow::Kind::clickArea)
            bandRows[row.par - firstBandPar] = i;

        // Meters are taken in row order, so the first meter row is band 0; a row of another class
        // leaves a null that the loops skip.
        if (row.kind == EffectRow::Kind::meter && meterCount < bandCount)
            meters[(size_t) meterCount++] = dynamic_cast<Ccombimtr*> (component);

        if (row.kind == EffectRow::Kind::clickArea && row.par == meterSelPar)
            if (auto* area = dynamic_cast<juce::Button*> (component))
                area->onClick = [this] { stepMeterMode(); };

        // "On" lights while the compressor is off.
        if (row.kind == EffectRow::Kind::imageSwitch && row.local == EffectRow::none && row.par == onPar)
        {
            if (auto* button = dynamic_cast<juce::ImageButton*> (component))
            {
                const auto off = Images::getFrame ("fx.switch.solo", 1);
                const auto on = Images::getFrame ("fx.switch.19x13", 0);
                const auto none = juce::Colours::transparentBlack;
                // Normal and hover show one image, pressed and toggled-on the other, unscaled and
                // without overlay colour.
                button->setImages (false, false, true, off, 1.0f, none, off, 1.0f, none, on, 1.0f, none);
            }
        }
    }

    jassert (meterCount == bandCount);
}

Cfxcombi::~Cfxcombi() = default;

Ccombimtr* Cfxcombi::getMeter (int k) const
{
    return k >= 0 && k < bandCount ? meters[(size_t) k] : nullptr;
}

Cfxunit* Cfxcombi::unit() const
{
    return mixerTree != nullptr && slotIndex >= 0 && slotIndex < 4 ? mixerTree->fxUnits[slotIndex] : nullptr;
}

Cparam* Cfxcombi::par (int number) const
{
    auto* u = unit();
    // The half's offset comes first: with the B half shown, par(2) is parameter 31, params[30];
    // past Cfxunit::slotCount it is null.
    const int k = number + offset;

    if (u == nullptr || k < 1 || k > Cfxunit::slotCount)
        return nullptr;

    return u->params[(size_t) (k - 1)];
}

Cparam* Cfxcombi::localSwitch (int index) const
{
    if (localTree == nullptr || slotIndex < 0 || slotIndex > 3 || localTree->effects[slotIndex] == nullptr)
        return nullptr;

    return localTree->effects[slotIndex]->fxbtn[index];
}

void Cfxcombi::showSwitch (int index, int value)
{
    if (auto* shown = localSwitch (index))
    {
        // Recorded before setting, so a change entry coming back from this set is recognised by
        // isOwnEcho.
        shownSwitches[(size_t) index] = value;
        shown->setIndex (value);
    }
}

bool Cfxcombi::isOwnEcho (int index) const
{
    auto* shown = localSwitch (index);
    return shown != nullptr && shown->getIndex() == shownSwitches[(size_t) index];
}

Cparam* Cfxcombi::bandSelection() const
{
    if (localTree == nullptr || slotIndex < 0 || slotIndex > 3 || localTree->effects[slotIndex] == nullptr)
        return nullptr;

    return localTree->effects[slotIndex]->fxcombisel;
}

Cparam* Cfxcombi::shownLayer() const
{
    if (localTree == nullptr || slotIndex < 0 || slotIndex > 3 || localTree->effects[slotIndex] == nullptr)
        return nullptr;

    return localTree->effects[slotIndex]->fxlayer;
}

//==============================================================================
void Cfxcombi::attach (int newSlot, int newPage, int internalType)
{
    if (internalType != getBuiltType() || newSlot < 0 || newSlot > 3)
        return;

    slotIndex = newSlot;
    // Only types with halves take the offset; page 0 or a single-half type reads half A.
    offset = newPage > 0 && effectHasHalves (internalType) ? halfOffset : 0;

    // While a band is soloed the selection follows the mixer's solo band, so that opening the
    // editor or turning to the other half never moves the solo; only a band click moves it.
    auto* selection = bandSelection();
    const int solo = indexOf (par (soloPar));
    // Without solo the local selection picks the band, clamped to 0..4; none gives band 0.
    band = juce::jlimit (0, bandCount - 1, indexOf (selection));

    if (solo > 0)
    {
        // Solo is 1-based with 0 for off: solo 3 selects band 2, and the local selection moves to
        // match.
        band = juce::jlimit (0, bandCount - 1, solo - 1);

        if (selection != nullptr)
            selection->setIndex (band);
    }

    // Runs after band and offset are set, which par and parameterFor read.
    TableEffectEditor::attach (newSlot, newPage, internalType);

    showSwitch (soloSwitch, solo > 0 ? 1 : 0);
    showMeterMode (indexOf (par (meterSelPar)));
}

int Cfxcombi::parameterFor (int row, int rulePar) const
{
    // Only the three band rows move: rule par 15 with band 3 gives 15 + 9 = 24; a rule par of 0
    // stays.
    for (const int bandRow : bandRows)
        if (row == bandRow && rulePar > 0)
            return rulePar + 3 * band;

    return rulePar;
}

void Cfxcombi::rebind (int shownPage)
{
    attach (slotIndex, shownPage, getBuiltType());
}

int Cfxcombi::layerPage() const
{
    auto* layer = shownLayer();
    return layer != nullptr ? indexOf (layer) : (offset > 0 ? 1 : 0);
}

void Cfxcombi::showMeterMode (int mode)
{
    // 0 is gain reduction, 1 level, 2 dots, as metersChanged draws them; other values clamp into
    // range.
    meterMode = juce::jlimit (0, 2, mode);

    // At most one switch is on; mode 0 turns both off.
    showSwitch (dotModeSwitch, meterMode == 2 ? 1 : 0);
    showSwitch (levelModeSwitch, meterMode == 1 ? 1 : 0);

    clearMeters();
    repaint();
}

void Cfxcombi::clearMeters()
{
    for (auto* meter : meters)
        if (meter != nullptr)
            meter->clear();
}

void Cfxcombi::stepMeterMode()
{
    if (auto* modeParam = par (meterSelPar))
    {
        // Cycles 0, 1, 2, 0 in the mixer's MeterSel; the rebind then reads it back through attach
        // into showMeterMode.
        modeParam->setIndex (meterMode < 2 ? meterMode + 1 : 0);
        rebind (offset > 0 ? 1 : 0);
    }
}

void Cfxcombi::resetSelectedBand()
{
    // Band 2 resets parameters 20, 21 and 22 of the shown half: threshold and gain 0, lock off.
    const int first = firstBandPar + 3 * band;

    if (auto* threshold = par (first))
        threshold->setDisplayValue (0.0f);

    if (auto* gain = par (first + 1))
        gain->setDisplayValue (0.0f);

    if (auto* lock = par (first + 2))
        lock->setIndex (0);

    // The reset switch goes back off, recorded so its echo starts no second reset.
    showSwitch (resetSwitch, 0);
}

void Cfxcombi::viewSwitched (const EffectRow& row)
{
    if (row.local == EffectRow::fxcombisel)
    {
        // A band click moves the solo along with the selection.
        const int chosen = indexOf (bandSelection());

        // The selection is 0-based and solo 1-based, so band 2 writes solo 3; a solo that is off
        // stays off.
        if (auto* solo = par (soloPar); solo != nullptr && solo->getIndex() > 0)
            solo->setIndex (chosen + 1);

        rebind (offset > 0 ? 1 : 0);
        return;
    }

    if (row.local == EffectRow::fxbtn && row.localIndex == soloSwitch)
    {
        // Switching solo on solos the selected band as band + 1; off writes 0.
        if (auto* solo = par (soloPar))
            solo->setIndex (indexOf (localSwitch (soloSwitch)) > 0 ? band + 1 : 0);

        rebind (offset > 0 ? 1 : 0);
        return;
    }

    TableEffectEditor::viewSwitched (row);
}

//==============================================================================
bool Cfxcombi::parameterChanged (const ChangeEntry& entry)
{
    if (slotIndex < 0 || entry.data == nullptr)
        return false;

    const void* changed = entry.data;

    if (changed == par (meterSelPar))
    {
        showMeterMode (indexOf (par (meterSelPar)));
        return true;
    }

    if (changed == par (spacingPar))
    {
        repaint();
        return true;
    }

    if (changed == par (soloPar))
    {
        // The mixer's solo band becomes the selected band; no solo keeps the selection.
        const int solo = indexOf (par (soloPar));

        // A solo on the band already selected needs no rebind; solo 0 leaves the selection as it
        // is.
        if (solo > 0 && solo - 1 != band)
        {
            if (auto* selection = bandSelection())
                selection->setIndex (solo - 1);

            // Rebinds to the page the local layer shows, not one assumed from offset.
            rebind (layerPage());
        }

        showSwitch (soloSwitch, solo > 0 ? 1 : 0);
        return true;
    }

    bool reacted = false;

    // Band k's gain is parameter 15 + 3k and its lock 16 + 3k, e.g. 18 and 19 for band 1. A gain
    // change returns at once; a lock change only sets reacted, so the checks below still run.
    for (int k = 0; k < bandCount; ++k)
    {
        if (changed == par (firstBandPar + 3 * k + 1))
        {
            // The gain moves the band's mark, and with it where the bar hangs from.
            if (meters[(size_t) k] != nullptr)
                meters[(size_t) k]->clear();

            repaint();
            return true;
        }

        if (changed == par (firstBandPar + 3 * k + 2))
        {
            repaint();
            reacted = true;
        }
    }

    // The two mode switches stand for "MeterSel": either on picks its mode, both off mode 0.
    const int dots = indexOf (localSwitch (dotModeSwitch));
    // Both states are read first, as mode 0 needs both off.
    const int levels = indexOf (localSwitch (levelModeSwitch));
    const bool dotsChanged = changed == localSwitch (dotModeSwitch);

    if (dotsChanged || changed == localSwitch (levelModeSwitch))
    {
        if (isOwnEcho (dotsChanged ? dotModeSwitch : levelModeSwitch))
            return true;

        if (auto* modeParam = par (meterSelPar))
        {
            // E.g. dots on sets mode 2, levels on mode 1; levels off while dots is also off sets
            // mode 0; levels off with dots on leaves MeterSel.
            if ((dotsChanged ? dots : levels) > 0)
                modeParam->setIndex (dotsChanged ? 2 : 1);
            else if (dots == 0 && levels == 0)
                modeParam->setIndex (0);
        }

        return true;
    }

    if (changed == localSwitch (soloSwitch))
    {
        // A click acted already (viewSwitched); only a change made elsewhere acts here.
        if (isOwnEcho (soloSwitch))
            return true;

        if (auto* solo = par (soloPar))
            solo->setIndex (indexOf (localSwitch (soloSwitch)) > 0 ? band + 1 : 0);

        return true;
    }

    if (changed == localSwitch (resetSwitch))
    {
        if (isOwnEcho (resetSwitch))
            return true;

        // Only switching reset on acts; resetSelectedBand switches it back off.
        if (indexOf (localSwitch (resetSwitch)) > 0)
            resetSelectedBand();

        return true;
    }

    if (changed == bandSelection() || changed == shownLayer())
    {
        // A new band selection or shown layer rebinds the rows to that band and page.
        rebind (layerPage());
        repaint();
        return true;
    }

    return reacted;
}

bool Cfxcombi::metersChanged (const ChangeEntry& entry)
{
    if (slotIndex < 0 || entry.index != EffectMeterValues::bank)
        return false;

    const auto* values = meterBankValues (EffectMeterValues::bank) + EffectMeterValues::perSlot * slotIndex;
    const int half = offset > 0 ? 1 : 0;

    // The ten band values are interleaved: band k of half h at 2 + h + 2k.
    for (int k = 0; k < bandCount; ++k)
    {
        auto* meter = meters[(size_t) k];

        if (meter == nullptr)
            continue;

        // E.g. band 3 of the B half reads values[2 + 1 + 6] = values[9].
        const int v = values[firstBandValue + half + 2 * k];

        switch (meterMode)
        {
            case 0:
            {
                auto* gain = par (firstBandPar + 3 * k + 1);
                // Gain reduction is drawn against the band's gain, which sets where its bar hangs.
                meter->showGainReduction (v, gain != nullptr ? gain->getDisplayValue() : 0.0f);
                break;
            }
            case 1:  meter->showLevel (v); break;
            default: meter->showDot (v); break;
        }
    }

    return true;
}

//==============================================================================
std::array<int, 4> Cfxcombi::crossoverEdges (float spacing)
{
    // Adds 0.5 then truncates: 12.4 gives 12, 12.5 gives 13, but -12.6 gives -12 (truncating
    // -12.1).
    const int s = truncated ((double) spacing + 0.5);
    const bool wider = s >= 0;
    // An s below zero switches the first, second and fourth factors; the third is shared.
    const double f1 = wider ? 0.24 : 0.14, f2 = wider ? 0.32 : 0.26, f3 = 0.3, f4 = wider ? 0.2 : 0.24;
    const double width = crossoverBar().getWidth();

    // At spacing 0 the edges sit at 0.2, 0.4, 0.6 and 0.8 of 166 pixels: 33, 66, 99 and 132. At
    // spacing 50 the first is (0.12 + 0.2) × 166 = 53.12, so 53.
    return { truncated ((s * f1 / 100 + 0.2) * width), truncated ((s * f2 / 100 + 0.4) * width),
             truncated ((s * f3 / 100 + 0.6) * width), truncated ((s * f4 / 100 + 0.8) * width) };
}

void Cfxcombi::paint (juce::Graphics& g)
{
    // The half's background, with every caption of its rows.
    TableEffectEditor::paint (g);

    // The band rows beside the band select: the selected band, else a locked one, else plain.
    for (int b = 0; b < bandCount; ++b)
    {
        // Frames 0-4 mark the selected band, 5-9 a locked band, 10 a plain one: band 3 locked but
        // not selected uses frame 8.
        const int frame = b == band ? b : (indexOf (par (firstBandPar + 3 * b + 2)) > 0 ? bandCount + b : 2 * bandCount);
        g.drawImageAt (Images::getFrame ("fx.combi.band", frame), 280, 170 - 13 * b);
    }

    paintMeterArea (g);
    paintCrossover (g);
}

void Cfxcombi::paintMeterArea (juce::Graphics& g) const
{
    g.drawImageAt (Images::getFrame ("fx.combi.modes", meterMode), 512, 18);

    const auto scale = Images::getFrame ("fx.combi.scales", meterMode == 1 ? 0 : 1);

    for (int k = 0; k < bandCount - 1; ++k)
        g.drawImageAt (scale, 530 + 39 * k, 33);

    const auto strip = Images::get ("fx.combi.strip");

    for (int k = 0; k < bandCount; ++k)
    {
        // Outside level mode each gain index raises the band's mark 3 pixels: index 4 draws at y
        // 142.
        g.drawImageAt (strip, 509 + 39 * k, 34);

        // The gain marks show where the gain-reduction bars hang from.
        if (meterMode != 1)
            g.drawImageAt (Images::getFrame ("fx.combi.marks", k), 509 + 39 * k,
                           154 - 3 * indexOf (par (firstBandPar + 3 * k + 1)));
    }
}

void Cfxcombi::paintCrossover (juce::Graphics& g) const
{
    const auto bar = crossoverBar();
    auto* spacing = par (spacingPar);
    const auto edges = crossoverEdges (spacing != nullptr ? spacing->getDisplayValue() : 0.0f);
    int left = 0;

    for (int k = 0; k < bandCount; ++k)
    {
        // Each band fills from the previous edge to its own, clamped into the bar so no band has
        // negative width; the last band runs to the bar's end.
        const int right = k < bandCount - 1 ? juce::jlimit (left, bar.getWidth(), edges[(size_t) k]) : bar.getWidth();
        g.setColour (juce::Colour (bandColours[(size_t) k]));
        g.fillRect (bar.getX() + left, bar.getY(), right - left, bar.getHeight());
        left = right;
    }

    g.setColour (juce::Colours::black);

    for (const int edge : edges)
        g.drawVerticalLine (bar.getX() + edge, (float) bar.getY(), (float) bar.getBottom());
}

std::unique_ptr<EffectContent> makeCombinatorEditor (int internalType)
{
    return std::make_unique<Cfxcombi> (internalType);
}
