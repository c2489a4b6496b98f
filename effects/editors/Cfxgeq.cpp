/*
 * Draws the equaliser panel itself from rectangles and small pictures, for the graphic and flat
 * types in stereo and dual form. All four types share the stereo graphic type's drawn-panel
 * layout, and the dual and flat flags are fixed from the type at construction. For a dual type,
 * attach sets the slot's local fxlayer to the page before the base binds, so the half shown
 * follows that page.
 */
#include "Cfxgeq.h"

#include "effects/layouts/EditorLayouts.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "resources/Images.h"

namespace
{
    constexpr int stereoGraphic = 23, dualGraphic = 24, stereoFlat = 25, dualFlat = 26;

    /** The slot lines behind the faders: one behind every band fader and a few framing the
        level fader. */
    constexpr int framingLines[] = { 31, 684, 696, 698, 719, 721 };

    // Any type other than 24, 25 or 26, including 23, gets the stereo graphic title.
    const char* titleRole (int internalType)
    {
        switch (internalType)
        {
            case dualGraphic: return "fx.geq.title.geq2";
            case stereoFlat:  return "fx.geq.title.feq";
            case dualFlat:    return "fx.geq.title.feq2";
            default:          return "fx.geq.title.geq";
        }
    }
}

// The layout is always the stereo graphic panel's; the type passed on still becomes the built
// type.
Cfxgeq::Cfxgeq (int internalType)
    : TableEffectEditor (*EditorLayouts::forDrawnPanel (stereoGraphic), internalType),
      dual (internalType == dualGraphic || internalType == dualFlat),
      flat (internalType == stereoFlat || internalType == dualFlat)
{
}

void Cfxgeq::attach (int newSlot, int newPage, int internalType)
{
    // The half shown follows the page the editor got, whoever asked for it.
    if (dual && internalType == getBuiltType() && newSlot >= 0 && newSlot < 4
        && localTree != nullptr && localTree->effects[newSlot] != nullptr)
        localTree->effects[newSlot]->fxlayer->setIndex (newPage);

    // Runs after fxlayer is set, so the base binds to the half that was just chosen.
    TableEffectEditor::attach (newSlot, newPage, internalType);
}

void Cfxgeq::paint (juce::Graphics& g)
{
    // A one-pixel rim, a two-pixel band under the top edge, then the face filled from y 3 with a
    // one-pixel border left at the sides and bottom.
    g.setColour (juce::Colour (rimColour));
    g.drawRect (0, 0, panelWidth, panelHeight, 1);
    g.drawRect (1, 1, panelWidth - 2, 2, 1);
    g.setColour (juce::Colour (faceColour));
    g.fillRect (1, 3, panelWidth - 2, panelHeight - 4);

    const auto screw = Images::get ("fx.geq.screw");

    // One screw in each corner, at (3, 52), (3, 142), (733, 52) and (733, 142).
    for (const int x : { 3, 733 })
        for (const int y : { 52, 142 })
            g.drawImageAt (screw, x, y);

    g.drawImageAt (Images::get ("fx.geq.freqs"), 39, 168);
    g.drawImageAt (Images::get ("fx.geq.levels"), 704, 166);

    const auto slotLine = Images::get ("fx.geq.slot");

    for (const int x : framingLines)
        g.drawImageAt (slotLine, x, 40);

    // A line every 21 pixels from x 33, which gives 32 lines at 33, 54, and so on up to 684.
    for (int x = 33; x < 705; x += 21)
        g.drawImageAt (slotLine, x, 40);

    // The dual titles are drawn at x 290, the stereo ones at x 280.
    g.drawImageAt (Images::get (titleRole (getBuiltType())), dual ? 290 : 280, 9);
}

std::unique_ptr<EffectContent> makeGraphicEqEditor (int internalType)
{
    return std::make_unique<Cfxgeq> (internalType);
}
