#pragma once

#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xRouting.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** One input/output patching page of the In/Out window, of a RoutingPageKind 0-5 ("Input",
    "USB Returns", "USB Sends", "Braidlink", "Aux Out", "Main Out"): the routing grid in a
    viewport with the row captions beside it; the pages of the outputs' own taps add a legend of
    the eleven taps and the default-tap chooser, the USB and monitor-network pages four built-in
    presets. Grid sizes and captions follow the model class in use when the page is built, so
    the shell builds the pages again when it changes. */
class Routing : public juce::Component,
                public juce::Button::Listener
{
public:
    static constexpr int rowHeight = 21;
    static constexpr int captionWidth = 72;

    explicit Routing (int pageKind);
    ~Routing() override;

    /** Repaints on a change of a strip's sources or of an output; refreshes the default-tap
        chooser when its choice changed. Always false. */
    bool handleMessage (const ChangeEntry& entry);

    int getKind() const noexcept { return kind; }
    int getRows() const noexcept { return rows; }
    int getColumns() const noexcept { return columns; }

    xRouting& getGrid() noexcept { return *grid; }
    juce::Viewport& getViewport() noexcept { return viewport; }

    /** The preset buttons (none on kinds 0, 4 and 5) and the default-tap chooser (null on
        kinds 0, 1 and 5). */
    int getPresetButtonCount() const noexcept { return (int) presetButtons.size(); }
    xButton& getPresetButton (int index) { return *presetButtons[(size_t) index]; }
    xCombobox* getDefaultTapBox() noexcept { return defaultTapBox.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    /** The top of the grid and the caption column (under the preset buttons and the chooser's
        row on kinds 2-5), and the header lines above the first row. */
    int top() const noexcept;
    int headerLines() const noexcept;

    void paintRowCaptions (juce::Graphics& g);
    void paintTapLegend (juce::Graphics& g);

    const int kind;
    const int rows;
    const int columns;
    std::unique_ptr<xRouting> grid;
    juce::Viewport viewport;
    std::vector<std::unique_ptr<xButton>> presetButtons;
    std::unique_ptr<xCombobox> defaultTapBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Routing)
};
