#pragma once

#include "resources/ImageIndex.h"

#include <juce_graphics/juce_graphics.h>

/** The program's own pictures (lamps, fader tracks and caps, knob strips, icons), drawn by the
    image generator at build time and built into the program as PNGs. Each is found by its role,
    e.g. "led.5.on" or "setupTab.lan.selected". Each role has one picture for the program's life,
    which every lookup shares; its size comes from the PNG's header, and its pixels are decoded
    the first time anything draws or reads them. An unknown role asserts and gives an invalid
    image. */
namespace Images
{
    /** The whole picture of a role, all its frames included. */
    juce::Image get (const juce::String& role);

    /** Frame i of a multi-frame picture (the off or on half of a lamp, one film-strip frame),
        sharing the pixels of the whole picture. Invalid for an unknown role or a frame out of range. */
    juce::Image getFrame (const juce::String& role, int frame);

    /** Decodes the pictures of these roles, in this order, on a thread of their own, now: for
        the pictures the first paint is sure to need, so that the paint finds them decoded.
        Message thread. */
    void decodeInBackground (const juce::StringArray& roles);

    /** Waits for the decodes started by decodeInBackground. Before the framework shuts down,
        which deletes the pictures. Message thread. */
    void finishBackground();

    /** The frame count of a role; 0 for an unknown role. */
    int getFrameCount (const juce::String& role);

    /** The index entry of a role, or nullptr. */
    const ImageIndexEntry* find (const juce::String& role);

    /** The PNG bytes built into the program for a role (empty for an unknown role). */
    juce::MemoryBlock getPngData (const juce::String& role);
}
