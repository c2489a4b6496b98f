/*
 * Builds effect editors on slot index 0 of the mixer and local trees, and a sheet of pictures of
 * every type's pages. showEffectTypeDefaults resets that slot's type, parameters, local values and
 * page. makeEffectEditorAsSet attaches an editor to the slot as it stands, and
 * makeShownEffectEditor calls both in that order. The sheet's constructor builds one editor per
 * type and page, keeps only a snapshot of each, then puts the slot's type and page back.
 */
#include "EffectEditorSheet.h"

#include "effects/EditorFactory.h"
#include "effects/EffectPages.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int shownSlot = 0;
}

void showEffectTypeDefaults (int internalType, int page)
{
    auto& unit = *mixerTree->fxUnits[shownSlot];
    unit.type->setIndex (effectMixerValue (internalType));

    // Every value, not only those the mixer has not given: an editor shown before may have left
    // its own (a band soloed, a meter mode).
    for (int k = 0; k < effectParamCount (internalType); ++k)
        setEffectParamDefault (internalType, k, *unit.params[(size_t) k]);

    // What the slot's editors keep for themselves (the band chosen, a needle where its meters
    // left it) as a fresh tree has it.
    auto& local = *localTree->effects[shownSlot];

    // Only child nodes that are parameters are reset; other children are skipped.
    for (auto* child = local.getFirstChild(); child != nullptr; child = child->getNextSibling())
        if (auto* param = child->asParam())
            param->setIndex (0);

    local.fxlayer->setIndex (page);
}

std::unique_ptr<EffectContent> makeEffectEditorAsSet (int internalType, int page)
{
    auto editor = EditorFactory::makeEditor (internalType);
    editor->attach (shownSlot, page, internalType);
    return editor;
}

std::unique_ptr<EffectContent> makeShownEffectEditor (int internalType, int page)
{
    showEffectTypeDefaults (internalType, page);
    return makeEffectEditorAsSet (internalType, page);
}

EffectEditorSheet::EffectEditorSheet()
{
    auto& type = *mixerTree->fxUnits[0]->type;
    auto& layer = *localTree->effects[0]->fxlayer;
    // Only the type and page indices are put back; the parameters and local values keep the last
    // type's defaults.
    const auto typeBefore = type.getIndex();
    const auto layerBefore = layer.getIndex();

    for (int t = 0; t < effectTypeCount(); ++t)
    {
        for (int page = 0; page < effectPageCount (t); ++page)
        {
            auto editor = makeShownEffectEditor (t, page);
            cells.push_back ({ t, page, editor->createComponentSnapshot (editor->getLocalBounds()) });
        }
    }

    type.setIndex (typeBefore);
    layer.setIndex (layerBefore);
    // Rows round up: 20 cells in 6 columns give (20 + 5) / 6 = 4 rows, a sheet of 1536 by 384.
    const int rows = ((int) cells.size() + columns - 1) / columns;
    setSize (columns * cellWidth, rows * cellHeight);
}

juce::Image EffectEditorSheet::getPicture (int internalType, int page) const
{
    for (const auto& cell : cells)
        if (cell.type == internalType && cell.page == page)
            return cell.picture;

    // An invalid image when no cell has this type and page.
    return {};
}

void EffectEditorSheet::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setFont (juce::Font (12.0f));

    for (int i = 0; i < (int) cells.size(); ++i)
    {
        const auto& [type, page, picture] = cells[(size_t) i];
        // Cell i sits at column i % columns and row i / columns; i = 7 lands at (256, 96).
        const juce::Rectangle<int> cell ((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        // A dual type's halves are A and B; other types number their pages.
        const auto pageName = effectPageCount (type) < 2 ? juce::String()
                            : effectHasHalves (type)     ? "  " + juce::String (page == 0 ? "A" : "B")
                                                         : "  page " + juce::String (page + 1);
        g.setColour (juce::Colours::white);
        g.drawText (juce::String (type) + "  " + EffectTypeNames[type] + pageName, cell.withHeight (labelHeight).reduced (4, 0),
                    juce::Justification::centredLeft, true);

        const auto area = cell.withTrimmedTop (labelHeight).reduced (2).toFloat();
        // Each picture is centred under its label and only scaled down, never up.
        g.drawImage (picture, area, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }
}
