/*
 * Draws a strip's or DCA's name in one of sixteen colour looks and turns presses into a selection
 * or into opening the name and colour editor. setChannel reads the name and colour from the
 * channel's config node, while setText and setColourIndex let the owner push single changes. A
 * press either opens the editor at once or starts a hold timer on the given ControlClock. A drag
 * of cancelDistance pixels or a release stops that timer, and when it fires the editor opens for
 * the config found at that moment.
 */
#include "NameField.h"

#include "ChannelNames.h"
#include "NameColourSelector.h"

#include "controls/StripPalette.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr juce::uint32 nameGrey = 0xff808080;
}

// The index is masked to 0-15, so 17 draws like 1. For 1-7 the fill is that palette colour with
// black text. For 9-15 the fill is black, and the frame and text use palette colour index-8: 10
// gives a black fill with palette colour 2 for both.
NameField::Look NameField::lookFor (int c) noexcept
{
    const auto p = [] (int i) { return stripPaletteColour (i); };
    const auto none = juce::Colours::transparentBlack;
    c &= 15;

    if (c == 0)
        return { p (0), none, juce::Colour (nameGrey) };

    if (c < 8)
        return { p (c), none, juce::Colour (0xff000000) };

    if (c == 8)
        return { juce::Colour (nameGrey), p (0), juce::Colour (0xff000000) };

    return { juce::Colour (0xff000000), p (c - 8), p (c - 8) };
}

NameField::NameField (int channelIndex, int, bool openAtEveryPress, ControlClock& clockToUse)
    : openEditor (&NameColourSelector::open),
      openAtOnce (openAtEveryPress),
      channel (channelIndex),
      clock (clockToUse)
{
}

NameField::~NameField()
{
    // Stops any pending hold so the timer cannot fire for a field that is being destroyed.
    clock.stopTimer (*this);
}

Cchconfig* NameField::findConfig() const
{
    // Channels from ChannelIndex::firstDca up are looked up in the DCA list at channel - firstDca.
    // Lower channels are looked up in the strip list. A missing tree, entry or config gives null.
    if (mixerTree == nullptr || channel < 0 || channel >= 36)
        return nullptr;

    if (channel >= ChannelIndex::firstDca)
    {
        auto* dca = mixerTree->dcas[channel - ChannelIndex::firstDca];
        return dca != nullptr ? dca->config : nullptr;
    }

    auto* strip = mixerTree->channels[channel];
    return strip != nullptr ? strip->config : nullptr;
}

void NameField::setChannel (int channelIndex)
{
    channel = channelIndex;

    if (channel < 0 || channel >= 36)
        return;

    auto* config = findConfig();
    const juce::String own = config != nullptr && config->name != nullptr ? config->name->getString() : "";
    // An empty own name falls back to the channel's default name, and a missing colour parameter
    // gives look 0.
    name = own.isNotEmpty() ? own : juce::String (channelDefaultName (channel));
    colour = config != nullptr && config->color != nullptr ? (int) config->color->getIndex() : 0;
    repaint();
}

void NameField::setText (const juce::String& text)
{
    name = text;
    repaint();
}

void NameField::setColourIndex (int colourIndex)
{
    colour = colourIndex;
    repaint();
}

void NameField::paint (juce::Graphics& g)
{
    const auto look = lookFor (colour);
    const int w = getWidth();
    const int h = getHeight();

    g.setColour (look.fill);
    g.fillRect (1, 1, w - 2, h - 2);

    // Only looks 8-15 have a frame colour; lower looks leave the one-pixel border unpainted.
    if ((colour & 15) >= 8)
    {
        g.setColour (look.frame);
        g.drawRect (0, 0, w, h, 1);
    }

    g.setColour (look.text);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    // The text sits 3 pixels inside the field, wraps to at most two lines, and gets a zero width
    // or height when the field is under 7 pixels.
    g.drawFittedText (name, 3, 3, w < 7 ? 0 : w - 6, h < 7 ? 0 : h - 6, juce::Justification::centred, 2);
}

void NameField::mouseDown (const juce::MouseEvent& e)
{
    // This path opens the editor immediately through timerCallback, which also cancels any hold
    // already running.
    if (openAtOnce || e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        timerCallback();
        return;
    }

    holding = true;
    clock.startTimer (*this, holdMs);

    // The press selects: a DCA becomes the active one, a strip the selected channel.
    if (channel >= ChannelIndex::firstDca && channel < 36)
    {
        if (mixerTree != nullptr && mixerTree->localPrefs != nullptr)
            mixerTree->localPrefs->activedca->setIndex (channel - ChannelIndex::firstDca);
    }
    else if (channel >= 0 && channel < ChannelIndex::stripCount && localTree != nullptr)
    {
        localTree->chan->selidx->setIndex (channel);
    }
}

void NameField::mouseDrag (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() >= cancelDistance)
        stopHold();
}

void NameField::mouseUp (const juce::MouseEvent&)
{
    stopHold();
}

void NameField::stopHold()
{
    holding = false;
    clock.stopTimer (*this);
}

void NameField::timerCallback()
{
    // The hold is stopped first, so a one-shot expiry does not repeat. A null openEditor, or a
    // channel whose config cannot be found, opens nothing.
    stopHold();

    if (auto* config = findConfig(); config != nullptr && openEditor)
        openEditor (*config, getScreenBounds());
}
