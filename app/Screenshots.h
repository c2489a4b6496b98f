#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** Pictures of the program's own windows, for review (tools/screenshots.sh).

    When the program starts with SONDER_SCREENSHOTS set to a folder, it opens each page of the
    table in turn once its main window is up, saves every window the page opened (or, for a page
    that opens none, every window showing) as PNGs at scale 1 and 1.5, and quits. Nothing else of
    the program reads the variable. */
namespace Screenshots
{
    struct Page
    {
        /** The file name stem: "<name>@1x.png", "<name>@1.5x.png" ("<name>-<window>@..." when
            the page shows several windows). */
        const char* name;

        /** Opens the page; null for a page that is already showing (the main window). */
        std::function<void()> open;

        /** Closes what open() opened, before the next page; may be null. */
        std::function<void()> close = {};

        /** Polled after open() until true (or 10 s have passed) before the capture; null means
            ready once the windows have painted. */
        std::function<bool()> ready = {};

        /** Saves the windows the page opens as one picture, each where it stands on the screen,
            so that a bubble shows over the control it belongs to. */
        bool together = false;
    };

    /** Every page, in capture order (ScreenshotPages.cpp: one row per window or page). */
    const std::vector<Page>& pages();

    /** Starts the capture run when the environment asks for one; returns whether it did. Call
        once the main window exists. */
    bool startIfAsked();

    /** Saves each window at scale 1 and 1.5 into the folder, named after the page. */
    void saveWindows (const juce::Array<juce::Component*>& windows, const juce::File& folder, const juce::String& page);

    /** Saves the windows as one picture at scale 1 and 1.5, each drawn at its place on the
        screen, later ones over earlier ones, named after the page. */
    void saveTogether (const juce::Array<juce::Component*>& windows, const juce::File& folder, const juce::String& page);
}
