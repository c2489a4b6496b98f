#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The editor of the Xtec equalisers (both models, stereo and dual): the table editor with the
    type sprite in the panel's corner. The sprite names the half shown on a dual type (A or B),
    else the stereo type; on a dual type a click on it switches halves. */
class XtecEqEditor : public TableEffectEditor
{
public:
    explicit XtecEqEditor (int internalType);

    /** The sprite cell drawn now: the page on a dual type, else the stereo cell. */
    int getSpriteCell() const noexcept;

    static constexpr int stereoCell = 2;

protected:
    int pictureFrame (int row) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XtecEqEditor)
};

/** The editor of an Xtec equaliser type (44-47). */
std::unique_ptr<EffectContent> makeXtecEqEditor (int internalType);
