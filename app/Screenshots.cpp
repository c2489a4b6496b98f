/*
 * Drives the capture run on the message loop. A single timer-driven object walks the page table
 * and opens each page. It waits for the page to settle and report ready, then saves the windows
 * that appeared since just before the opening, closes the page and goes on. After the last page it
 * quits the application. Each page takes two timer phases: the first records the showing windows
 * and calls open, and the second polls ready, captures, calls close and advances. Both savers
 * write PNGs at scales 1 and 1.5 under a stem made file-safe by fileStem.
 */
#include "Screenshots.h"

#include "model/fileaccess/FileAccess.h"

namespace
{
    // Delay before the first tick and after each open or close, so windows can appear and paint
    // before the next step.
    constexpr int settleMs = 300;
    // Longest wait for a page's ready() after its opening; past this the page is captured as it
    // stands.
    constexpr int readyTimeoutMs = 10000;
    constexpr int pollMs = 50;

    // Only showing top-level desktop components count; the run compares two such lists to find
    // what a page opened.
    juce::Array<juce::Component*> showingWindows()
    {
        juce::Array<juce::Component*> windows;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
                windows.add (window);

        return windows;
    }

    juce::String fileStem (const juce::String& text)
    {
        // Each of the ten characters in the first set becomes an underscore, then anything outside
        // letters, digits, underscore, hyphen and dot is dropped. Example: " Setup / LAN " trims
        // to "Setup / LAN" and becomes "Setup___LAN".
        return text.trim().replaceCharacters (" /\\:*?\"<>|", "__________").retainCharacters (
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.");
    }

    void savePicture (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream png;

        // The file is written only when PNG encoding succeeds; after a failed encode it is not
        // touched.
        if (juce::PNGImageFormat().writeImageToStream (image, png))
            fileAccess::replaceFile (file, png.getData(), png.getDataSize());
    }

    /** Opens, waits for and captures one page after the other on the message loop, then quits.
        The framework deletes it at shut-down, while timers can still be stopped. */
    class Run : public juce::DeletedAtShutdown,
                private juce::Timer
    {
    public:
        // Creates the target folder, then waits one settle period before the first tick.
        explicit Run (juce::File target) : folder (std::move (target))
        {
            folder.createDirectory();
            startTimer (settleMs);
        }

    private:
        void timerCallback() override
        {
            const auto& pages = Screenshots::pages();

            // Past the last page the timer is stopped first, so no further tick runs while the
            // application quits.
            if (index >= (int) pages.size())
            {
                stopTimer();
                juce::JUCEApplicationBase::quit();
                return;
            }

            const auto& page = pages[(size_t) index];

            // The filter is checked only before an opening, so a page already opened is always
            // captured and closed. Skipped pages advance at the short poll interval.
            if (! opened && ! wanted (page.name))
            {
                ++index;
                startTimer (pollMs);
                return;
            }

            if (! opened)
            {
                // Taken before open(), so the capture can keep only the windows this page added.
                before = showingWindows();

                if (page.open != nullptr)
                    page.open();

                opened = true;
                openedAt = juce::Time::getMillisecondCounter();
                startTimer (settleMs);
                return;
            }

            // Unsigned subtraction of millisecond counters, so the elapsed time stays right across
            // a counter wrap.
            const auto waited = juce::Time::getMillisecondCounter() - openedAt;

            // Without ready() a page is captured one settle period after its opening. With it, the
            // page is polled every 50 ms until ready() is true or 10 s have passed.
            if (page.ready != nullptr && ! page.ready() && waited < (juce::uint32) readyTimeoutMs)
            {
                startTimer (pollMs);
                return;
            }

            auto windows = showingWindows();
            juce::Array<juce::Component*> opening;

            for (auto* window : windows)
                if (! before.contains (window))
                    opening.add (window);

            // A page that added no window, such as the main window, captures every showing window
            // instead.
            if (page.together)
                Screenshots::saveTogether (opening.isEmpty() ? windows : opening, folder, page.name);
            else
                Screenshots::saveWindows (opening.isEmpty() ? windows : opening, folder, page.name);

            // Closing before the next page keeps this page's windows out of the next page's before
            // list; the settle delay gives the close time to take effect.
            if (page.close != nullptr)
                page.close();

            ++index;
            opened = false;
            startTimer (settleMs);
        }

        /** SONDER_SCREENSHOTS_ONLY, when set, keeps the pages whose name starts with one of its
            comma-separated prefixes, so one page can be looked at without waiting for the rest. */
        static bool wanted (const char* name)
        {
            // Read on each call. An unset or empty variable gives no tokens and keeps every page.
            // Prefixes are trimmed, so "Setup, RTA" keeps names starting with "Setup" or "RTA".
            const auto only = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("SONDER_SCREENSHOTS_ONLY", {}), ",", {});

            if (only.isEmpty())
                return true;

            for (const auto& prefix : only)
                if (juce::String (name).startsWith (prefix.trim()))
                    return true;

            return false;
        }

        juce::File folder;
        // Position in pages(); it advances on a skip or after a capture.
        int index = 0;
        // True between a page's open() and its capture; it selects which phase the next tick runs.
        bool opened = false;
        juce::uint32 openedAt = 0;
        // Windows that were showing just before the current page's open().
        juce::Array<juce::Component*> before;
    };
}

namespace Screenshots
{
    bool startIfAsked()
    {
        const auto target = juce::SystemStats::getEnvironmentVariable ("SONDER_SCREENSHOTS", {});

        // Only an absolute path starts a run; an empty or relative value returns false and the
        // program runs as usual.
        if (target.isEmpty() || ! juce::File::isAbsolutePath (target))
            return false;

        // Released to the shut-down list, which deletes it at exit; its own timer keeps it working
        // until then.
        std::make_unique<Run> (juce::File (target)).release();  // owned by the shut-down list
        return true;
    }

    void saveTogether (const juce::Array<juce::Component*>& windows, const juce::File& folder, const juce::String& page)
    {
        // The first window seeds the area, and each later one widens it to the union of screen
        // bounds.
        juce::Rectangle<int> area;

        for (auto* window : windows)
            area = area.isEmpty() ? window->getScreenBounds() : area.getUnion (window->getScreenBounds());

        // No windows, or only empty ones, means no file is written.
        if (area.isEmpty())
            return;

        for (const auto scale : { 1.0f, 1.5f })
        {
            // The canvas scales with the picture: a 600 by 416 area becomes 900 by 624 at 1.5. It
            // starts transparent, so gaps between windows stay empty.
            juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) area.getWidth() * scale),
                               juce::roundToInt ((float) area.getHeight() * scale), true);
            juce::Graphics g (image);

            for (auto* window : windows)
            {
                // Offset from the area's corner, scaled: a window 100 px right of the left edge
                // lands at x 150 at scale 1.5. Later windows draw over earlier ones.
                const auto at = ((window->getScreenPosition() - area.getPosition()).toFloat() * scale).roundToInt();
                g.drawImageAt (window->createComponentSnapshot (window->getLocalBounds(), true, scale), at.x, at.y);
            }

            savePicture (image, folder.getChildFile (fileStem (page) + (scale == 1.0f ? "@1x.png" : "@1.5x.png")));
        }
    }

    void saveWindows (const juce::Array<juce::Component*>& windows, const juce::File& folder, const juce::String& page)
    {
        for (auto* window : windows)
        {
            auto stem = fileStem (page);

            if (windows.size() > 1)
                stem << "-" << fileStem (window->getName().isNotEmpty() ? window->getName() : juce::String (windows.indexOf (window)));

            for (const auto scale : { 1.0f, 1.5f })
            {
                const auto image = window->createComponentSnapshot (window->getLocalBounds(), true, scale);
                savePicture (image, folder.getChildFile (stem + (scale == 1.0f ? "@1x.png" : "@1.5x.png")));
            }
        }
    }
}
