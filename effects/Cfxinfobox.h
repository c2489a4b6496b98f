#pragma once

#include "controls/iButton.h"
#include "controls/meters/Meter.h"
#include "controls/xButton.h"
#include "effects/EffectsContext.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One of the two narrow panels beside an effect slot's editor.

    The meter panel (mode 0, 50 x 240) shows the slot's stereo level and a "Tap" button; the
    preset panel (mode 1, 44 x 240) saves and loads effect presets, links the A and B halves of a
    dual type and steps the editor's page. The effects tab builds both of each slot at start and
    keeps them; an effect window shows them while it is open. Message thread only.
*/
class Cfxinfobox : public juce::Component,
                   public juce::Button::Listener
{
public:
    enum Mode { meterMode = 0, presetMode = 1 };

    static constexpr int meterPanelWidth = 50;
    static constexpr int presetPanelWidth = 44;
    static constexpr int panelHeight = 240;

    /** The panel of slot (0-3) in mode; the context must outlive it. */
    Cfxinfobox (int slot, int mode, EffectsContext& context);
    ~Cfxinfobox() override;

    /** After every attach of the slot's editor: last page index (page count - 1), the page or
        half shown and the internal type. Sets the Page text, shows the link switch and its state. */
    void setPage (int lastPage, int page, int internalType);

    /** An 'M' entry of the effects' meter bank moves the slot's two bars; true when it did. */
    bool handleMeterMessage (const ChangeEntry& entry);

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    int getSlot() const noexcept { return slot; }
    bool isMeterPanel() const noexcept { return meterPanel; }
    int getParamCount() const noexcept { return paramCount; }
    bool isShowingB() const noexcept { return showingB; }

    // The children of the panel's mode (null for the other mode's).
    gMeter* getMeter() const noexcept { return meter.get(); }
    xButton* getTapButton() const noexcept { return tapButton.get(); }
    iButton* getSaveButton() const noexcept { return saveButton.get(); }
    iButton* getLoadButton() const noexcept { return loadButton.get(); }
    iButton* getLinkButton() const noexcept { return linkButton.get(); }
    xButton* getPageButton() const noexcept { return pageButton.get(); }

private:
    void clickLink();

    const int slot;
    const bool meterPanel;
    EffectsContext& context;
    int paramCount = 0;
    bool showingB = false;

    std::unique_ptr<gMeter> meter;
    std::unique_ptr<xButton> tapButton;
    std::unique_ptr<iButton> saveButton;
    std::unique_ptr<iButton> loadButton;
    std::unique_ptr<iButton> linkButton;
    std::unique_ptr<xButton> pageButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxinfobox)
};
