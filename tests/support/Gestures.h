#pragma once

#include "Pump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>

/*  Mouse and keyboard input for components off the desktop, through the framework's own
    handlers: mouse events are built on the desktop's main mouse source and given to the
    component's mouse callbacks, keys go to the component's keyPressed and on up its parents, as
    the window peer passes them. What the framework does asynchronously (combo box changes, text
    editor return, escape and focus messages) arrives with settle().

    Off the desktop nothing has keyboard focus, so focus() and blur() send the focus callbacks
    themselves, as the framework would on a click into or away from the component.
*/
namespace gestures
{
    inline juce::ModifierKeys leftButton (juce::ModifierKeys extra = {})
    {
        return extra.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    inline juce::ModifierKeys rightButton (juce::ModifierKeys extra = {})
    {
        return extra.withFlags (juce::ModifierKeys::rightButtonModifier);
    }

    /** An event of the main mouse source at position (local to target). */
    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                                        juce::Point<float> downPosition, int clicks = 1, bool dragged = false)
    {
        // Strictly increasing times: the framework ignores a second wheel event of the same time.
        static juce::int64 lastTime = 0;
        lastTime = std::max (juce::Time::currentTimeMillis(), lastTime + 1);
        const auto now = juce::Time (lastTime);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition, now,
                                 clicks, dragged);
    }

    inline juce::Point<float> centreOf (const juce::Component& c)
    {
        return c.getLocalBounds().getCentre().toFloat();
    }

    inline void press (juce::Component& c, juce::Point<float> where, juce::ModifierKeys mods = leftButton())
    {
        c.mouseEnter (mouseEvent (c, where, mods.withoutMouseButtons(), where));
        c.mouseDown (mouseEvent (c, where, mods, where));
    }

    inline void release (juce::Component& c, juce::Point<float> where, juce::ModifierKeys mods = leftButton(),
                         juce::Point<float> downPosition = {}, bool dragged = false)
    {
        c.mouseUp (mouseEvent (c, where, mods, dragged ? downPosition : where, 1, dragged));
    }

    /** Press and release at a point of c (its centre by default). */
    inline void click (juce::Component& c, juce::Point<float> where, juce::ModifierKeys mods = leftButton())
    {
        press (c, where, mods);
        release (c, where, mods);
    }

    inline void click (juce::Component& c, juce::ModifierKeys mods = leftButton())
    {
        click (c, centreOf (c), mods);
    }

    /** The component that a click at a point of root lands on, as the window finds it: the
        deepest visible child there that takes clicks (root when none). */
    inline juce::Component& componentAt (juce::Component& root, juce::Point<int> where)
    {
        auto* hit = root.getComponentAt (where);
        return hit != nullptr ? *hit : root;
    }

    /** Clicks whatever lies at a point of root, e.g. one box of a radio group. Returns it. */
    inline juce::Component& clickAt (juce::Component& root, juce::Point<int> where, juce::ModifierKeys mods = leftButton())
    {
        auto& target = componentAt (root, where);
        click (target, target.getLocalPoint (&root, where).toFloat(), mods);
        return target;
    }

    /** Press at from, move in steps to to, release there. */
    inline void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to, int steps = 8,
                      juce::ModifierKeys mods = leftButton())
    {
        press (c, from, mods);

        for (int i = 1; i <= steps; ++i)
        {
            const auto p = from + (to - from) * ((float) i / (float) steps);
            c.mouseDrag (mouseEvent (c, p, mods, from, 1, true));
        }

        release (c, to, mods, from, true);
    }

    /** One wheel notch or part of one: deltaY 1.0 is a full step away from the user. */
    inline void wheel (juce::Component& c, juce::Point<float> where, float deltaY, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        c.mouseWheelMove (mouseEvent (c, where, mods, where), details);
    }

    /** Offers a key to c, then to its parents until one takes it; returns whether one did. */
    inline bool pressKey (juce::Component& c, const juce::KeyPress& key)
    {
        for (auto* target = &c; target != nullptr; target = target->getParentComponent())
            if (target->keyPressed (key))
                return true;

        return false;
    }

    /** Types text one character at a time. */
    inline void type (juce::Component& c, const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            pressKey (c, juce::KeyPress ((int) *p, juce::ModifierKeys(), *p));
    }

    inline bool pressReturn (juce::Component& c) { return pressKey (c, juce::KeyPress (juce::KeyPress::returnKey)); }
    inline bool pressEscape (juce::Component& c) { return pressKey (c, juce::KeyPress (juce::KeyPress::escapeKey)); }

    /** What the framework tells a component that a click gave it the keyboard focus. */
    inline void focus (juce::Component& c)  { c.focusGained (juce::Component::focusChangedByMouseClick); }

    /** What it tells a component whose focus went elsewhere. */
    inline void blur (juce::Component& c)   { c.focusLost (juce::Component::focusChangedByMouseClick); }

    /** Delivers the messages already posted, and the ones that their handlers post in turn, a
        few rounds deep: each round posts a marker behind them and runs the loop until the marker
        arrives, so nothing depends on how long a wait is. */
    inline void settle (int rounds = 3)
    {
        for (int i = 0; i < rounds; ++i)
        {
            auto arrived = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([arrived] { *arrived = true; });
            pumpUntil ([&] { return *arrived; });
        }
    }
}
