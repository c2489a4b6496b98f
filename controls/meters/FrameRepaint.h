#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The area of one component that has changed since the display's last frame, asked to be
    repainted once, at the next frame: a meter fed many values within one frame (several meter
    packets, or both bars of a stereo meter) asks for one repaint of the rows that moved.

    The frame is the vertical blank of the window's peer, which calls its listeners just before
    it paints what was asked for; every area waiting in any window is asked for then. Message
    thread only. */
class FrameRepaint
{
public:
    explicit FrameRepaint (juce::Component& owner);
    ~FrameRepaint();

    /** Adds area (in the owner's coordinates) to what the next frame repaints. */
    void add (juce::Rectangle<int> area);

    /** The area waiting for the next frame; empty when none. */
    juce::Rectangle<int> getPending() const noexcept { return pending; }

    /** Asks now for every area that waits, as the next frame would. */
    static void flushAll();

private:
    void flush();

    class Frames;

    juce::Component& owner;
    juce::Rectangle<int> pending;

    JUCE_DECLARE_NON_COPYABLE (FrameRepaint)
};
