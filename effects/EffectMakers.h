#pragma once

#include "controls/FxButton.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "controls/jButton.h"
#include "controls/xButton.h"

#include <memory>

/** The makers the editors and the slot panels build their controls with (knobs and faders come
    from makeFxRotary and makeFxFader beside their classes). */

/** An image switch: off shown off and under the mouse, on shown pressed or on; sized from off. */
std::unique_ptr<FxButton> makeFxButton (const juce::Image& off, const juce::Image& on);

/** An invisible click area. */
std::unique_ptr<jButton> makeJButton();

/** A text switch lit in onColour. */
std::unique_ptr<xButton> makeXButton (const juce::String& text, juce::Colour onColour);

/** The de-esser's arc of seven lamps (a Cdeessermtr); the variant's parity chooses the lamp
    colours and which way the arc curves. */
std::unique_ptr<juce::Component> makeDeesserMeter (int variant);

/** One of the limiter's two gain-reduction columns (a Climitmtr, index 0 or 1). */
std::unique_ptr<juce::Component> makeLimiterMeter (int index);
