/*
 * Fixes the numeric ids of the application commands in one anonymous enum of juce::CommandID, so
 * the values convert to command ids without casts. The gaps between values are ids that no command
 * here uses. A new command needs a value that no command already has; reusing one would attach
 * keys already stored under that id to the new command.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The ids of the application commands. The values are part of the key-map file, which stores
    each changed key under its command's id, so they never change. */
namespace CommandId
{
    enum : juce::CommandID
    {
        showMixerTab        = 0x2000,
        /* The four effect toggles take consecutive ids after showMixerTab. */
        toggleEffect1       = 0x2001,
        toggleEffect2       = 0x2002,
        toggleEffect3       = 0x2003,
        toggleEffect4       = 0x2004,
        toggleSetup         = 0x2010,
        toggleInOut         = 0x2011,
        toggleSnapshots     = 0x2012,
        toggleRecorder      = 0x2013,
        toggleMeters        = 0x2017,
        toggleRta           = 0x2018,
        toggleBuses         = 0x2019,
        toggleDcas          = 0x201c,
        toggleUser1         = 0x201d,
        toggleUser2         = 0x201e,
        nextTab             = 0x2020,
        previousTab         = 0x2021,
        nextChannel         = 0x2023,
        previousChannel     = 0x2024,
        firstChannel        = 0x2025,
        lastChannel         = 0x2026,
        toggleMute          = 0x2029,
        toggleSolo          = 0x202a,
        editName            = 0x202b,
        toggleEq            = 0x202c,
        toggleGate          = 0x202d,
        toggleDynamics      = 0x202e,
        openSaveDialog      = 0x2030,
        openLoadDialog      = 0x2031,
        faderUp             = 0x2032,
        faderDown           = 0x2033,
        resetScale          = 0x2034,
        nextSnapshot        = 0x2035,
        previousSnapshot    = 0x2036,
        loadSnapshot        = 0x2037,
        /* The transport ids are consecutive from stop to record. */
        transportStop       = 0x2043,
        transportPlay       = 0x2044,
        transportRewind     = 0x2045,
        transportForward    = 0x2046,
        transportRecord     = 0x2047,
        toggleDcaSpill      = 0x2048
    };
}
