#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The Edison's editor: the table editor with a row of eleven marker places above the knobs, one
    of them lit by the slot's third effect meter value. Far left is the loudest value, far right
    silence; the marker's picture changes with the third of the row it stands in. */
class Cfxedison : public TableEffectEditor
{
public:
    explicit Cfxedison (int internalType);

    void paint (juce::Graphics& g) override;

    int getMarkerPosition() const noexcept { return markerPosition; }

    /** The marker place 0-10 for a meter value. */
    static int markerPositionFor (int meterValue) noexcept;

    /** The area of marker place i on the editor. */
    static juce::Rectangle<int> markerArea (int position) noexcept;

protected:
    bool metersChanged (const ChangeEntry& entry) override;

private:
    int markerPosition = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxedison)
};

/** The editor of the Edison type (56). */
std::unique_ptr<EffectContent> makeEdisonEditor (int internalType);
