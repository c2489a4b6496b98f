/*
 * Builds and runs one routing page. The constructor sizes an xRouting grid from the routingTables
 * shape for the page kind and the current model class, gives it the row-source, row-tap and
 * tap-chooser callbacks, and shows it in a viewport. It also adds the default-tap combo box and
 * the preset buttons when the tables provide them. resized and paint work from the same geometry:
 * top(), headerLines() and rowHeight place the viewport, the caption column's frame and the tap
 * legend. A preset button applies a built-in routing preset, asking first when that confirmation
 * preference is on.
 */
#include "Routing.h"

#include "controls/SignalTapMarker.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/node/NodeKinds.h"
#include "model/services/Dialogs.h"
#include "model/settings/BuiltinPresets.h"
#include "views/routing/RoutingTables.h"
#include "views/routing/TapSelector.h"

namespace
{
    const juce::Colour lineColour (0xff8a8a8a);
    const juce::Colour textColour (0xffaaaaaa);

    juce::Font captionFont()
    {
        return juce::Font ("Arial", 14.0f, juce::Font::bold);
    }

    /** Whether loading a built-in preset asks first: the "Snapshot/Preset Load" confirmation. */
    bool confirmsPresetLoad()
    {
        // A missing mixer tree, missing local prefs or missing third confirm parameter all count
        // as no confirmation; otherwise a nonzero index means ask.
        const auto* prefs = mixerTree != nullptr ? mixerTree->localPrefs : nullptr;
        return prefs != nullptr && prefs->confirm[2] != nullptr && prefs->confirm[2]->getIndex() != 0;
    }
}

// rows and columns are const members, so they are set in the initializer list from the shape for
// this kind and the model class at construction.
Routing::Routing (int pageKind)
    : kind (pageKind),
      rows (routingTables::shapeOf (pageKind, currentModelClass.load()).rows),
      columns (routingTables::shapeOf (pageKind, currentModelClass.load()).columns)
{
    const int modelClass = currentModelClass.load();

    // The page owns the grid through a unique_ptr; the viewport only shows it.
    grid = std::make_unique<xRouting> (kind, rows, columns);
    grid->setRowHeight (rowHeight);
    grid->setColumnCaptions (routingTables::columnCaptionsOf (kind, modelClass));
    grid->setRowSourceCallback (routingTables::routingRowSource);
    grid->setRowTapCallback (routingTables::routingRowTap);
    grid->setTapChooserCallback (TapSelector::open);
    grid->setVisible (true);

    // The viewport shows the grid without owning it. The widest grids (56 columns) are wider
    // than the window, so it scrolls sideways too when it has to; the vertical scroll bar only
    // shows on a page too short for its rows.
    viewport.setViewedComponent (grid.get(), false);
    viewport.setWantsKeyboardFocus (false);
    viewport.setScrollBarsShown (true, true);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    viewport.getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    addAndMakeVisible (viewport);

    if (routingTables::hasTapChooser (kind))
    {
        defaultTapBox = std::make_unique<xCombobox>();
        defaultTapBox->addItem ("keep active tap", 1);
        defaultTapBox->addSeparator();

        // The taps take ids 2-12 so that id 1 stays "keep active tap"; JUCE combo box ids must be
        // nonzero.
        for (int t = 0; t < 11; ++t)
            defaultTapBox->addItem (SignalTapNames[t], t + 2);

        // Item position p is "routtapsel" p: 0 keeps each row's tap, 1-11 patch with tap p - 1.
        defaultTapBox->setParam (localTree != nullptr ? localTree->routing->routtapsel : nullptr);
        addAndMakeVisible (*defaultTapBox);
    }

    // presetCaptionsOf gives null for kinds without presets. Each button's position in
    // presetButtons is the preset index that buttonClicked passes on.
    if (const auto* captions = routingTables::presetCaptionsOf (kind))
    {
        for (const char* caption : *captions)
        {
            presetButtons.push_back (std::make_unique<xButton>());
            auto& button = *presetButtons.back();
            button.setButtonText (caption);
            button.addListener (this);
            addAndMakeVisible (button);
        }
    }

    setSize (880, 522);
}

Routing::~Routing()
{
    // The grid is detached from the viewport before it is released, so the viewport never points
    // at a deleted component.
    viewport.setViewedComponent (nullptr, false);
    grid.reset();
}

int Routing::top() const noexcept
{
    // Kinds 0 and 1 put the grid at y 2, every other kind at y 28.
    return kind <= 1 ? 2 : 28;
}

int Routing::headerLines() const noexcept
{
    // Kind 5 has three header lines, the others two; resized and paint both use this for the
    // grid's height and the first caption row.
    return kind == 5 ? 3 : 2;
}

bool Routing::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind != changeLocal)
        return false;

    // A change to a strip's configuration or to an output repaints the whole page, including the
    // grid.
    if (entry.group == kindStripConfig || entry.group == kindOutput)
    {
        repaint();
    }
    else if (entry.group == kindLocal && defaultTapBox != nullptr
             && localTree != nullptr && entry.data == localTree->routing->routtapsel)
    {
        defaultTapBox->refresh();
    }

    return false;
}

//==============================================================================
void Routing::resized()
{
    const int width = getWidth();
    // For example, 16 rows with two header lines make the grid 18 × 21 = 378 pixels high.
    const int gridHeight = (rows + headerLines()) * rowHeight;
    // With 56 columns this is 56 × 21 + 20 = 1196, which is wider than the 880-pixel page. The
    // viewport then takes width - 76 = 804, so it ends at 74 + 804 = 878, inside the 2-pixel
    // border.
    const int fullWidth = columns * rowHeight + 20;

    viewport.setBounds (captionWidth + 2, top(), width >= fullWidth ? fullWidth : width - 76, gridHeight + 20);
    // The grid is one pixel larger than its cells so that the closing line of the last row and
    // column shows.
    grid->setBounds (0, 0, columns * rowHeight + 1, gridHeight + 1);

    for (size_t k = 0; k < presetButtons.size(); ++k)
        presetButtons[k]->setBounds (width - 420 + 105 * (int) k, 4, 100, 22);

    if (defaultTapBox != nullptr)
        defaultTapBox->setBounds (720, (rows + (kind == 2 ? 4 : 5)) * rowHeight + 6, 140, 22);
}

void Routing::paint (juce::Graphics& g)
{
    const int y = top();
    const int gridHeight = (rows + headerLines()) * rowHeight;

    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff3e3e3e));
    g.drawRect (getLocalBounds(), 2);

    // The frame of the caption column; its top and bottom lines run on under the grid's header
    // and past its last row, as far as the grid is in view.
    const int lineLength = juce::jmin (columns * rowHeight + captionWidth, viewport.getRight() - 2);
    g.setColour (lineColour);
    g.fillRect (2, y, lineLength, 1);
    g.fillRect (2, y + gridHeight, lineLength, 1);
    // The diagonal crosses the header corner of the caption column, from its top left to its right
    // edge at the bottom of the header.
    g.drawLine (2.0f, (float) y, (float) (captionWidth + 2), (float) (y + headerLines() * rowHeight));
    g.fillRect (2, y, 1, gridHeight);
    g.fillRect (captionWidth + 2, y, 1, gridHeight);

    paintRowCaptions (g);
    paintTapLegend (g);
}

void Routing::paintRowCaptions (juce::Graphics& g)
{
    // The first caption row starts under the header lines, level with the grid's first row.
    const int y0 = top() + headerLines() * rowHeight;
    g.setFont (captionFont());

    for (int row = 0; row < rows; ++row)
    {
        const int y = y0 + row * rowHeight;
        g.setColour (textColour);
        // A caption too long for the column is shortened with an ellipsis.
        g.drawText (routingTables::rowCaption (kind, row), 2, y, captionWidth, rowHeight, juce::Justification::centred, true);
        g.setColour (lineColour);
        g.fillRect (2, y, captionWidth, 1);
    }

    g.setColour (lineColour);
    // This is the closing line under the last row.
    g.fillRect (2, y0 + rows * rowHeight, captionWidth, 1);
}

void Routing::paintTapLegend (juce::Graphics& g)
{
    // The legend only draws when row 0's tap parameter has exactly eleven steps, matching the
    // eleven SignalTapNames; otherwise the page shows no legend.
    const auto* tap = routingTables::routingRowTap (kind, 0);

    if (tap == nullptr || tap->getStepCount() != 11)
        return;

    // With two header lines this is the grid's bottom edge; kinds 3 and 4 move it 20 pixels lower.
    const int yL = top() + (rows + 2) * rowHeight + (kind == 3 || kind == 4 ? 20 : 0);
    g.setFont (captionFont());

    // Each pair of taps shares a colour: the plain tap as a ring above, its "+ Mute" as a disc below.
    for (int t = 0; t < 11; ++t)
    {
        // Tap pairs share a column: t = 0 and 1 sit at x 6, t = 2 and 3 at x 126, and so on up to
        // t = 10 at x 606, alone in the sixth column.
        const int x = (t / 2) * 120 + 6;
        const int rowOffset = (t & 1) != 0 ? 18 : 0;

        drawSignalTapMarker (g, (float) x, (float) (yL + 5 + rowOffset), 14.0f, t);
        g.setColour (textColour);
        g.drawText (SignalTapNames[t], x + 20, yL + 2 + rowOffset, 110, rowHeight, juce::Justification::centredLeft, true);
    }

    g.setColour (textColour);
    g.drawText ("Default Signal Tap:", 720, yL + 2, 180, rowHeight, juce::Justification::centredLeft, true);
}

//==============================================================================
void Routing::buttonClicked (juce::Button* button)
{
    // The clicked button is found by its position in presetButtons. Any other button, or a missing
    // mixer tree, does nothing.
    int preset = -1;

    for (size_t k = 0; k < presetButtons.size(); ++k)
        if (presetButtons[k].get() == button)
            preset = (int) k;

    if (preset < 0 || mixerTree == nullptr)
        return;

    if (confirmsPresetLoad())
    {
        DialogRequest request;
        request.title = "Load routing preset? ";
        request.text = button->getButtonText();
        request.buttons = { "Ok", "Cancel" };
        request.icon = DialogRequest::Icon::question;

        // Any answer but 0, the position of "Ok", leaves the routing unchanged.
        if (dialogs().ask (request) != 0)
            return;
    }

    // The text's title line never applies, so the result says nothing about the settings made.
    applyBuiltinRoutingPreset (*mixerTree, kind, preset);
}
