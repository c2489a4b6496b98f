#pragma once

#include "UserLayerSlots.h"
#include "xButton.h"

#include <memory>
#include <vector>

/** Edits the strips of a user layer (layers 0 and 1: User 1 and User 2) or, for layer 2, the
    DCA membership of the strips the DCA-spill layer shows. A button per strip position, lit
    while the strip is in the layer; layers 0 and 1 also have "Blank", which adds an empty slot.
    The panel stays open for further clicks. */
class Cuserchnselect : public juce::Component,
                       public juce::Button::Listener
{
public:
    /** unused has no effect; layer 0-2. */
    Cuserchnselect (int32_t unused, int32_t layer);
    ~Cuserchnselect() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** The button of a strip position (0-35, 36 "Blank"), or null when the layer has none. */
    xButton* buttonAt (int32_t position) const;

    static constexpr int32_t blankPosition = UserLayerSlots::emptySlot;

private:
    void editUserLayer (int32_t position, bool nowLit);
    void editDcaSpill (int32_t position, bool nowLit);

    int32_t layer;
    std::vector<std::unique_ptr<xButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cuserchnselect)
};
