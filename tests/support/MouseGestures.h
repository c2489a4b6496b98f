#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Drives a component's mouse handlers with events built on the desktop's main mouse source,
    as the framework delivers them: one press, any number of drags, one release. Positions are
    in the component's own pixels; the press point and time carry through the gesture. */
class MouseGesture
{
public:
    explicit MouseGesture (juce::Component& target) : component (target) {}

    void move (juce::Point<float> position, juce::ModifierKeys mods = {})
    {
        component.mouseMove (event (position, mods, position, false));
    }

    void exit()
    {
        component.mouseExit (event ({ -1.0f, -1.0f }, {}, { -1.0f, -1.0f }, false));
    }

    /** A left press unless mods name another button; Ctrl and the like come with mods. */
    void press (juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        if (! mods.isAnyMouseButtonDown())
            mods = mods.withFlags (juce::ModifierKeys::leftButtonModifier);

        downPosition = position;
        downMods = mods;
        downTime = juce::Time::getCurrentTime();
        component.mouseDown (event (position, mods, position, false));
    }

    void drag (juce::Point<float> position)
    {
        component.mouseDrag (event (position, downMods, downPosition, position != downPosition));
    }

    void release (juce::Point<float> position)
    {
        component.mouseUp (event (position, downMods.withoutMouseButtons(), downPosition, position != downPosition));
    }

    /** Press and release at one point. */
    void click (juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        press (position, mods);
        release (position);
    }

private:
    juce::MouseEvent event (juce::Point<float> position, juce::ModifierKeys mods, juce::Point<float> down, bool dragged)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, juce::Time::getCurrentTime(),
                                 down, downTime, 1, dragged);
    }

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::ModifierKeys downMods;
    juce::Time downTime;
};

/** Drags a component from its centre by dy pixels (negative: up) in one press, one move and one
    release, with no entry first: a bound slider opens its value bubble, a window of its own,
    when the pointer enters it, which a test off the desktop goes without. */
inline void dragWithoutEntering (juce::Component& component, float dy)
{
    MouseGesture gesture (component);
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    gesture.press (centre);
    gesture.drag (centre.translated (0.0f, dy));
    gesture.release (centre.translated (0.0f, dy));
}

/** The colour of one pixel of a snapshot, and whether two colours agree within a tolerance per
    channel (snapshots are premultiplied and anti-aliased). */
inline bool coloursClose (juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance
        && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
