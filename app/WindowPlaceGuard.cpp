#include "WindowPlaceGuard.h"

#include <utility>

WindowPlaceGuard::WindowPlaceGuard (juce::Component& w)
    : window (w),
      refreshes (&w, [this] { notePlace(); })
{
}

void WindowPlaceGuard::notePlace()
{
    if (auto* peer = window.getPeer())
        placeBeforePaint = peer->getBounds().getPosition();
    else
        placeBeforePaint.reset();
}

void WindowPlaceGuard::afterPaint()
{
    // A note serves the paint that follows it: one the framework makes at another time (as the
    // window goes onto the desktop) is not judged by an older place.
    const auto before = std::exchange (placeBeforePaint, std::nullopt);
    auto* peer = window.getPeer();

    if (peer == nullptr || ! before.has_value() || peer->isFullScreen() || peer->isMinimised())
        return;

    const auto bounds = peer->getBounds();

    if (bounds.getPosition() != *before)
        peer->setBounds (bounds.withPosition (*before), false);
}
