/*
 * Shows a reverb's parameters on lamp columns that follow each parameter on a fixed scale, beside
 * the table's own controls, plus three lamps for the slot's output level. The constructor swaps
 * each meter row whose parameter has a column for a Cledrnd, and takes the first three par-0 lamp
 * rows as level lamps. A parameter change reaches updateLed, which reads the value back from the
 * parameter's text and asks positionFor which lamp to light. Meter changes light the level lamps
 * from the louder of the slot's first two meter values.
 */
#include "Cfxvntrev.h"

#include "controls/FxButton.h"
#include "effects/editors/EffectMeterValues.h"
#include "effects/editors/ReadoutEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cledrnd.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"
#include "model/node/ValueText.h"

#include <cmath>
#include <vector>

namespace
{
    constexpr int vintageReverbType = 9;
    constexpr int levelPar = 6;

    /** A lamp column: its parameter, look and scale (lamp j lights from thresholds[j] on). */
    struct Column
    {
        int par;
        int style;
        std::vector<double> thresholds;
    };

    const std::vector<Column>& columnTable()
    {
        // Built once, on first use; every column's thresholds descend, and PreDelay gets 13 of
        // them, from 115 down to -5 in steps of 10.
        static const std::vector<Column> table = [] {
            std::vector<double> preDelay;

            for (int j = 0; j < 13; ++j)
                preDelay.push_back (115.0 - 10.0 * j);

            return std::vector<Column> {
                { 2, 0, { 4.3, 3.8, 3.5, 3.2, 2.9, 2.7, 2.4, 2.1, 1.9, 1.7, 1.4, 1.1, 0.9, 0.7, 0.5, 0.4 } },  // "Decay"
                { 1, 1, preDelay },                           // "PreDelay"
                { 9, 2, { 1.75, 1.25, 0.75, 0.5 } },          // "LoMult"
                { 7, 3, { 350, 125, 30, 10 } },               // "LoCut"
                { 10, 2, { 0.75, 0.4, 0.3, 0.25 } },          // "HiMult"
                { 8, 3, { 16400, 13800, 11800, 10000 } },     // "HiCut"
                { 3, 2, { 88, 63, 38, 13 } },                 // "Mod"
                { 6, 3, { 8, 0, -8, -16 } },                  // "Level"
            };
        }();

        return table;
    }

    const Column* columnOf (int par)
    {
        for (const auto& column : columnTable())
            if (column.par == par)
                return &column;

        return nullptr;
    }

    /** The value as the parameter's text shows it: "Decay" 2.1 s is 2.1 here, not the
        2.0999999 the float holds, so it reaches the 2.1 threshold. */
    double shownValueOf (const Cparam& p)
    {
        char text[64] = {};
        const auto length = p.format (text, sizeof (text));
        const auto parsed = parseFloatText (text, length);
        // Falls back to the display value when the parser consumes nothing of the text.
        return parsed.consumed > 0 ? (double) parsed.value : (double) p.getDisplayValue();
    }

    /** A value in thousandths, so that a read-back value and a threshold of the same digits
        compare equal whatever their binary forms. */
    long long thousandths (double v) { return std::llround (v * 1000.0); }

    // The slot's level lamps light above -1, -6 and -12 dB (meter values in 1/256 dB).
    constexpr int levelThresholds[] = { -256, -1536, -3072 };
}

Cfxvntrev::Cfxvntrev (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    int column = 0, level = 0;

    for (size_t i = 0; i < layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[i];

        if (row.kind == EffectRow::Kind::meter && column < columnCount)
        {
            if (const auto* spec = columnOf (row.par))
            {
                // columnPars and columns share an index; unfilled entries keep par 0 and a null
                // column, which updateLed and getColumn pass over.
                columnPars[(size_t) column] = row.par;
                columns[(size_t) column++] = dynamic_cast<Cledrnd*> (
                    installMeter ((int) i, std::make_unique<Cledrnd> (spec->style, (int) spec->thresholds.size())));
            }
        }
        else if (row.kind == EffectRow::Kind::lamp && row.par == 0 && level < 3)
        {
            // Lamps are taken in row order, so the first par-0 lamp row becomes lamp 0 (above -1
            // dB).
            levelLamps[(size_t) level++] = dynamic_cast<FxButton*> (getRowComponent ((int) i));
        }
    }
}

int Cfxvntrev::positionFor (int par, double c)
{
    const auto* column = columnOf (par);

    if (column == nullptr)
        return -1;

    // Around 0 dB the level column lights nothing.
    if (par == levelPar && c > -0.2 && c < 0.2)
        return -1;

    const auto& t = column->thresholds;

    // Example for Decay: 2.1 first reaches the 2.1 threshold, at index 7; 0.3 reaches none and
    // gives 16, the column's length.
    for (size_t j = 0; j < t.size(); ++j)
        if (thousandths (c) >= thousandths (t[j]))
            return (int) j;

    return (int) t.size();
}

Cparam* Cfxvntrev::parameter (int par) const
{
    return slotParameter (par);
}

void Cfxvntrev::updateLed (int par)
{
    auto* p = parameter (par);

    for (int k = 0; k < columnCount; ++k)
        if (columnPars[(size_t) k] == par && columns[(size_t) k] != nullptr && p != nullptr)
            columns[(size_t) k]->setState (positionFor (par, shownValueOf (*p)));
}

void Cfxvntrev::attach (int newSlot, int newPage, int internalType)
{
    TableEffectEditor::attach (newSlot, newPage, internalType);

    // Returns when the base attach did not take this slot, for a foreign type or a slot outside
    // 0-3, so no column reads a slot that is not shown.
    if (internalType != getBuiltType() || getSlot() != newSlot)
        return;

    for (const int par : columnPars)
        updateLed (par);

    // The level lamps stay dark until the next meter change lights them.
    for (auto* lamp : levelLamps)
        if (lamp != nullptr)
            lamp->showState (0);
}

bool Cfxvntrev::parameterChanged (const ChangeEntry& entry)
{
    // Every column follows its parameter, on the page shown or not.
    for (const int par : columnPars)
        if (auto* p = parameter (par); p != nullptr && entry.data == p)
        {
            updateLed (par);
            return true;
        }

    return false;
}

bool Cfxvntrev::metersChanged (const ChangeEntry&)
{
    const int shownSlot = getSlot();

    // Slots outside 0-3 have no meter block, so the lamps are left as they are.
    if (shownSlot < 0 || shownSlot > 3)
        return false;

    const int m = juce::jmax ((int) EffectMeterValues::of (shownSlot, 0), (int) EffectMeterValues::of (shownSlot, 1));

    // Example: m = -1000 is below -256 but above -1536 and -3072, so lamp 0 stays dark while lamps
    // 1 and 2 light.
    for (int i = 0; i < 3; ++i)
        if (levelLamps[(size_t) i] != nullptr)
            levelLamps[(size_t) i]->showState (m > levelThresholds[i] ? 1 : 0);

    return true;
}

Cledrnd* Cfxvntrev::getColumn (int par) const
{
    // Returns the first column with that parameter; a parameter without one gets null.
    for (int k = 0; k < columnCount; ++k)
        if (columnPars[(size_t) k] == par)
            return columns[(size_t) k];

    return nullptr;
}

FxButton* Cfxvntrev::getLevelLamp (int index) const
{
    return index >= 0 && index < 3 ? levelLamps[(size_t) index] : nullptr;
}

std::unique_ptr<EffectContent> makeVintageReverbEditor (int internalType)
{
    // Every other type gets no editor.
    if (internalType != vintageReverbType)
        return nullptr;

    return std::make_unique<Cfxvntrev> (internalType);
}
