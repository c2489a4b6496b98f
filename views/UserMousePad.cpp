/*
 * Turns a press, drag and release into a reorder of one user layer's stored strips. The press
 * fixes the start slot, and each drag sets the target slot from the press x plus the horizontal
 * drag distance. The release rewrites the layer's channel list and announces its count again. Both
 * slots return to -1 after every release, so paint draws no marks until the next press.
 */
#include "UserMousePad.h"

#include "controls/UserLayerParams.h"
#include "model/mixer/MixerTree.h"
#include "views/strips/StripPanelFrame.h"

namespace
{
    constexpr int stripWidth = 47;

    /** The slot of a pad x position; -1 left of the first one, which no drop may reach. */
    int slotAt (int x) noexcept
    {
        const int offset = x - stripPanelX (0);
        // Up to one strip width left of the first slot still counts as slot 0; an offset of 100
        // gives slot 100 / 47 = 2.
        return offset < 0 ? (offset > -stripWidth ? 0 : -1) : offset / stripWidth;
    }
}

mousePad::mousePad (int userLayer)
    : layer (userLayer)
{
    setName ("mousePad");
}

mousePad::~mousePad() = default;

void mousePad::mouseDown (const juce::MouseEvent& e)
{
    pressX = juce::roundToInt (e.position.x);
    startSlot = slotAt (pressX);
    targetSlot = -1;
    repaint();
}

void mousePad::mouseDrag (const juce::MouseEvent& e)
{
    if (startSlot < 0)
        return;

    targetSlot = slotAt (pressX + e.getDistanceFromDragStartX());
    repaint();
}

void mousePad::mouseUp (const juce::MouseEvent&)
{
    if (startSlot >= 0 && targetSlot >= 0 && mixerTree != nullptr)
    {
        // The layer index is clamped to 0-2 before the node is looked up.
        auto& node = *mixerTree->localPrefs->userChannels[juce::jlimit (0, 2, layer)];
        auto slots = readUserLayer (node);

        if (moveInUserLayer (slots, startSlot, targetSlot))
        {
            writeUserLayer (node, slots);

            // The count is announced again, so the panel rebuilds its row in the new order.
            node.count->notifyChanged();
        }
    }

    startSlot = -1;
    targetSlot = -1;
    repaint();
}

void mousePad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x6f747678));
    const int h = getHeight();

    if (startSlot >= 0)
    {
        g.setColour (juce::Colour (0xff42f2e8).withAlpha (0.5f));
        g.fillRect (startSlot * stripWidth, 0, stripWidth, h);
    }

    if (targetSlot >= 0 && startSlot >= 0)
    {
        g.setColour (juce::Colour (0xffff0000));
        // Moving right puts the bar at the target's right edge; moving left or onto the start slot
        // puts it at the target's left edge.
        const int x = targetSlot > startSlot ? targetSlot * stripWidth + 45 : targetSlot * stripWidth;
        g.fillRect (x, 0, 2, h);
    }
}
