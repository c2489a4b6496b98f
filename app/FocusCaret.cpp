#include "FocusCaret.h"

FocusCaret::FocusCaret (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner),
      owner (keyFocusOwner)
{
}

FocusCaret::~FocusCaret()
{
    blinker.stopTimer();
}

bool FocusCaret::ownerHasFocus() const
{
    return owner == nullptr || owner->hasKeyboardFocus (false);
}

bool FocusCaret::shouldShow() const
{
    return ownerHasFocus() && (owner == nullptr || ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void FocusCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    // Every move restarts the blink with the caret on, so the user sees where it went.
    if (ownerHasFocus())
        blinker.startTimer (blinkMs);
    else
        blinker.stopTimer();

    setVisible (shouldShow());
    setBounds (characterArea.withWidth (2));
}

void FocusCaret::blink()
{
    // A field that lost the focus without placing its caret again stops here. One only hidden
    // behind a modal window keeps blinking (hidden), so the caret is back when the window goes.
    if (! ownerHasFocus())
        blinker.stopTimer();

    setVisible (shouldShow() && ! isVisible());
}
