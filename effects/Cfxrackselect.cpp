/*
 * Offers an effect slot's type as a two-column table, one row for each of 61 types. A row number
 * equals the type parameter's index: paintCell maps it through EffectTypeOrder to the type whose
 * tile and name it draws. A click writes the row back as the index, and the constructor selects
 * and scrolls to the row of the current index. The chooser is both the table's model and its
 * parent, and it drops the table first when destroyed.
 */
#include "Cfxrackselect.h"

#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

namespace
{
    const juce::Colour background (0xff111111);
    const juce::Colour outline (0xff3e3e3e);
    const juce::Colour textColour (0xfffffaf8);
    const juce::Colour selectedOutline (0xff42f2e8);

    constexpr int effectColumn = 1;
    constexpr int nameColumn = 2;
    constexpr int tileWidth = 240;
    constexpr int tileHeight = 67;
    constexpr int nameWidth = 184;
    constexpr int typeCount = 61;

    // Null when the mixer tree is absent, slot lies outside 0-3 or the slot has no unit; every
    // caller then leaves the parameter alone.
    Cparam* typeParamOf (int slot)
    {
        if (mixerTree == nullptr || slot < 0 || slot > 3 || mixerTree->fxUnits[slot] == nullptr)
            return nullptr;

        return mixerTree->fxUnits[slot]->type;
    }
}

Cfxrackselect::Cfxrackselect (int slotIndex)
    : slot (slotIndex), tiles (Images::get ("fx.tiles"))
{
    table = std::make_unique<juce::TableListBox> ("Effects rack", this);

    // Both columns get the same min, default and max width, so they keep their size.
    const int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::draggable
                    | juce::TableHeaderComponent::appearsOnColumnMenu;
    auto& header = table->getHeader();
    header.addColumn ("Effect", effectColumn, tileWidth, tileWidth, tileWidth, columnFlags);
    header.addColumn ("Name", nameColumn, nameWidth, nameWidth, nameWidth, columnFlags);

    table->setColour (juce::ListBox::outlineColourId, outline);
    table->setOutlineThickness (2);
    table->setColour (juce::ListBox::backgroundColourId, background);
    table->setColour (juce::ListBox::textColourId, textColour);
    // A zero header height hides the column titles; only the rows show.
    table->setHeaderHeight (0);
    table->setRowHeight (rowHeight);

    addAndMakeVisible (*table);
    setSize (chooserWidth, chooserHeight);

    if (auto* type = typeParamOf (slot))
    {
        // Clamping makes an out-of-range index still select a real row, 0 to 60.
        const int row = juce::jlimit (0, typeCount - 1, (int) type->getIndex());
        table->selectRow (row);
        table->scrollToEnsureRowIsOnscreen (row);
    }
}

Cfxrackselect::~Cfxrackselect()
{
    // Drops the table while this object, its model, is still whole.
    table.reset();
}

int Cfxrackselect::getNumRows()
{
    return typeCount;
}

void Cfxrackselect::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    if (! selected)
        return;

    g.setColour (selectedOutline);
    g.drawRect (0, 0, width, height, 2);
}

void Cfxrackselect::paintCell (juce::Graphics& g, int row, int column, int, int, bool selected)
{
    // Guards the lookups in EffectTypeOrder and EffectTypeNames.
    if (row < 0 || row >= typeCount)
        return;

    const int t = EffectTypeOrder[row];

    if (column == effectColumn)
    {
        if (tiles.isValid())
            g.drawImage (tiles, 1, 1, tileWidth, tileHeight, 0, tileHeight * t, tileWidth, tileHeight);

        if (selected)
        {
            g.setColour (selectedOutline);
            g.drawRect (0, 0, tileWidth + 4, tileHeight + 1, 2);
        }
    }
    else if (column == nameColumn)
    {
        g.setColour (textColour);
        g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
        g.drawText (EffectTypeNames[t], 6, 6, 178, 30, juce::Justification::centredLeft, true);
    }
}

void Cfxrackselect::chooseType (int row)
{
    if (auto* type = typeParamOf (slot))
        type->setIndex (juce::jlimit (type->minIndex, type->maxIndex, row));
}

void Cfxrackselect::cellClicked (int row, int, const juce::MouseEvent&)
{
    chooseType (row);
}

void Cfxrackselect::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    // The type is set before the box is dismissed.
    chooseType (row);

    // The box owns this chooser: it closes (and deletes us) from the message loop, after the
    // click has left this call.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void Cfxrackselect::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void Cfxrackselect::resized()
{
    // The two-pixel inset leaves a border of the filled background around the table.
    table->setBounds (getLocalBounds().reduced (2));
}
