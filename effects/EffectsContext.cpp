/*
 * Owns the effects objects and defers deleting closed windows to an async update, so a window
 * closed from its own callback is destroyed after that callback returns.
 */
#include "EffectsContext.h"

#include "effects/Cfxinfobox.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindow.h"

EffectsContext::EffectsContext (ControlClock& clock) : tapTempo (clock)
{
}

EffectsContext::~EffectsContext()
{
    // No pending update may fire once teardown has begun.
    cancelPendingUpdate();
    deleteAll();
}

void EffectsContext::deleteLater (std::unique_ptr<EffectWindow> window)
{
    if (window == nullptr)
        return;

    closedWindows.push_back (std::move (window));
    triggerAsyncUpdate();
}

void EffectsContext::deleteClosedWindows()
{
    // A window's destructor may run code that closes another; take the list first.
    auto closing = std::move (closedWindows);
    // The member is emptied before the windows' destructors run, so any window they send to
    // deleteLater lands in a fresh list.
    closedWindows.clear();
    closing.clear();
}

void EffectsContext::handleAsyncUpdate()
{
    deleteClosedWindows();
}

void EffectsContext::deleteAll()
{
    deleteClosedWindows();

    for (auto& window : effectWindows)
        window.reset();

    for (auto& component : effectComponents)
        component.reset();

    for (auto& editor : effectEditors)
        editor.reset();

    for (auto& panel : fxMeterPanels)
        panel.reset();

    for (auto& panel : fxPresetPanels)
        panel.reset();
}
