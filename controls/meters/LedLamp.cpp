/*
 * Maps a lamp type to one of three looks and paints the lamp in its state. A plain lamp fills a
 * fixed colour, an image pair picks one picture per state by role name, and halves picks frame 0
 * or 1 of a single picture. The constructor builds the role names from the type once. setOn
 * records the state.
 */
#include "controls/meters/LedLamp.h"

#include "controls/meters/Showing.h"
#include "resources/Images.h"

namespace
{
    enum class LampLook
    {
        plain,      // 0-4: filled rectangle
        imagePair,  // 5-9: one picture per state
        halves,     // 10-24: one picture, off above on
        none        // anything else
    };

    LampLook lookOf (int type) noexcept
    {
        if (type >= 0 && type <= 4)
            return LampLook::plain;

        if (type >= 5 && type <= 9)
            return LampLook::imagePair;

        if (type >= 10 && type <= 24)
            return LampLook::halves;

        return LampLook::none;
    }

    const juce::Colour plainOn { 0xffff0000 };
    const juce::Colour plainOff { 0xff4d0000 };
}

gui_meter_led::gui_meter_led (int type, int tagToKeep)
    : ledType (type),
      tag (tagToKeep)
{
    // Type 7 gets the roles "led.7.on" and "led.7.off"; type 12 gets "led.12" for both. Plain and
    // other types keep empty roles.
    const auto prefix = "led." + juce::String (type);

    if (lookOf (type) == LampLook::imagePair)
    {
        onRole = prefix + ".on";
        offRole = prefix + ".off";
    }
    else if (lookOf (type) == LampLook::halves)
    {
        onRole = offRole = prefix;
    }
}

void gui_meter_led::setOn (bool on)
{
    // Feeding the same state again neither stores nor repaints.
    if (on == isOn)
        return;

    isOn = on;

    if (isShowingOnScreen (*this))
        repaint();
}

void gui_meter_led::paint (juce::Graphics& g)
{
    switch (lookOf (ledType))
    {
        case LampLook::plain:
            g.fillAll (isOn ? plainOn : plainOff);
            break;

        case LampLook::imagePair:
            g.drawImageAt (Images::get (isOn ? onRole : offRole), 0, 0);
            break;

        case LampLook::halves:
            g.drawImageAt (Images::getFrame (onRole, isOn ? 1 : 0), 0, 0);
            break;

        case LampLook::none:
            break;
    }
}
