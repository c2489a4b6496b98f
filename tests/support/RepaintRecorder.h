#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Records the repaint requests that reach a component, in its coordinates. It sits where JUCE
    keeps a component's cached image, which every repaint of the component or of a child passes
    on its way to the window; it passes each request on unchanged. Install it on the top-level
    component (whose painting never goes through a cached image). */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    /** Installs a recorder on top, which owns it from then on. */
    static RepaintRecorder& installOn (juce::Component& top)
    {
        auto recorder = std::unique_ptr<RepaintRecorder> (new RepaintRecorder (top));
        auto& installed = *recorder;
        top.setCachedComponentImage (recorder.release());
        return installed;
    }

    void clear() { requests.clear(); }

    /** How many repaints were asked for since the last clear. */
    int getRequestCount() const { return (int) requests.size(); }

    /** The area asked for since the last clear. */
    juce::RectangleList<int> getRegion() const
    {
        juce::RectangleList<int> region;

        for (const auto& r : requests)
            region.add (r);

        return region;
    }

    // juce::CachedComponentImage
    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }

    bool invalidateAll() override
    {
        requests.push_back (owner.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        // Kept as asked (merging them here would cost as much as the window's own merge).
        requests.push_back (area);
        return true;
    }

    void releaseResources() override {}

private:
    explicit RepaintRecorder (juce::Component& top) : owner (top) { requests.reserve (1024); }

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> requests;
};

/** A plain top-level window on the desktop (a display is needed) with a repaint recorder, for
    controls that draw only while they are on screen. */
class RecordedDesktopWindow
{
public:
    RecordedDesktopWindow (int width, int height)
        : recorder (RepaintRecorder::installOn (top))
    {
        top.setBounds (0, 0, width, height);
        top.addToDesktop (0);
        top.setVisible (true);
        recorder.clear();
    }

    ~RecordedDesktopWindow()
    {
        top.removeFromDesktop();
    }

    juce::Component top;
    RepaintRecorder& recorder;
};
