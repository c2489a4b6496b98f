#include "EffectEditorSheet.h"

#include "effects/EditorFactory.h"
#include "effects/EffectContent.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

EffectEditorSheet::EffectEditorSheet()
{
    const int count = effectTypeCount();
    auto& type = *mixerTree->fxUnits[0]->type;
    const auto typeBefore = type.getIndex();

    for (int t = 0; t < count; ++t)
    {
        type.setIndex (effectMixerValue (t));
        auto editor = EditorFactory::makeEditor (t);
        editor->attach (0, 0, t);
        pictures.push_back (editor->createComponentSnapshot (editor->getLocalBounds()));
    }

    type.setIndex (typeBefore);
    const int rows = (count + columns - 1) / columns;
    setSize (columns * cellWidth, rows * cellHeight);
}

void EffectEditorSheet::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setFont (juce::Font (12.0f));

    for (int t = 0; t < (int) pictures.size(); ++t)
    {
        const juce::Rectangle<int> cell ((t % columns) * cellWidth, (t / columns) * cellHeight, cellWidth, cellHeight);
        g.setColour (juce::Colours::white);
        g.drawText (juce::String (t) + "  " + EffectTypeNames[t], cell.withHeight (labelHeight).reduced (4, 0),
                    juce::Justification::centredLeft, true);

        const auto area = cell.withTrimmedTop (labelHeight).reduced (2).toFloat();
        const auto& picture = pictures[(size_t) t];
        g.drawImage (picture, area, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }
}
