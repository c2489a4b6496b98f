#include "EffectWindows.h"

#include "effects/Cfxinfobox.h"
#include "effects/EditorFactory.h"
#include "effects/EffectContent.h"
#include "effects/EffectPages.h"
#include "effects/EffectWindow.h"
#include "effects/EffectsContext.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    // Saved states this short are no place (empty at the first start): the window is centred.
    constexpr int longestUnusableState = 10;

    bool isSlot (int slot) noexcept
    {
        return slot >= 0 && slot < EffectsContext::slotCount;
    }

    Cparam* layerOf (int slot)
    {
        if (localTree == nullptr || localTree->effects[slot] == nullptr)
            return nullptr;

        return localTree->effects[slot]->fxlayer;
    }

    /** The window's content area takes exactly the content's size. */
    void fitToContent (EffectWindow& window)
    {
        window.setContentComponentSize (EffectComponent::contentWidth, EffectComponent::contentHeight);
    }

    void centre (EffectWindow& window)
    {
        fitToContent (window);
        window.centreWithSize (window.getWidth(), window.getHeight());
    }

    /** The bounds a window state text holds ("x y w h", after "fs" for full screen, before the
        frame sizes the framework may add). */
    juce::Rectangle<int> boundsInState (const juce::String& text)
    {
        auto tokens = juce::StringArray::fromTokens (text, false);
        tokens.removeEmptyStrings();

        if (tokens.size() > 0 && tokens[0].startsWithIgnoreCase ("fs"))
            tokens.remove (0);

        if (tokens.size() < 4)
            return {};

        return { tokens[0].getIntValue(), tokens[1].getIntValue(), tokens[2].getIntValue(), tokens[3].getIntValue() };
    }

    /** From the saved state, or centred when there is none, it does not restore, or it would put
        the window where no display shows it. */
    void place (EffectWindow& window, int slot)
    {
        auto* state = EffectWindow::stateTextOf (slot);
        const auto text = state != nullptr ? juce::String::fromUTF8 (state->getString()) : juce::String();

        // The framework would pull a far-off place to a screen edge; such a place is as good as
        // none (a display that is gone), so it is centred like one.
        if (text.length() <= longestUnusableState || ! isOnSomeDisplay (boundsInState (text))
            || ! window.restoreWindowStateFromString (text))
        {
            centre (window);
            return;
        }

        fitToContent (window);
    }

    /** Creates the slot's window at its place, marks it open and pins it when the pin is on. */
    EffectWindow& createWindow (EffectsContext& context, int slot, const juce::String& title)
    {
        auto& holder = context.effectWindows[(size_t) slot];
        holder = std::make_unique<EffectWindow> (context, slot, title);
        auto& window = *holder;

        // The frame first: the border it draws decides the window size around the content.
        window.setResizable (false, false);
        window.setUsingNativeTitleBar (false);
        fitToContent (window);
        place (window, slot);

        if (auto* open = EffectWindow::openFlagOf (slot))
            open->setIndex (1);

        window.applyPin();
        return window;
    }
}

//==============================================================================
int slotInternalType (int slot)
{
    if (mixerTree == nullptr || ! isSlot (slot) || mixerTree->fxUnits[slot] == nullptr)
        return -1;

    const int value = (int) mixerTree->fxUnits[slot]->type->getIndex();
    return value >= 0 && value < effectTypeCount() ? effectInternalType (value) : -1;
}

juce::String effectWindowTitle (int slot, int internalType)
{
    const juce::String name = internalType >= 0 && internalType < effectTypeCount() ? EffectTypeNames[internalType] : "";
    return "FX " + juce::String (slot + 1) + " - " + name;
}

bool isOnSomeDisplay (juce::Rectangle<int> bounds)
{
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.totalArea.intersects (bounds))
            return true;

    return false;
}

void showEffectWindow (EffectsContext& context, int slot, bool show)
{
    if (! isSlot (slot))
        return;

    if (! show)
    {
        if (context.effectWindows[(size_t) slot] != nullptr)
            closeEffectWindow (context, slot);

        return;
    }

    const int type = slotInternalType (slot);
    createEffectEditor (context, slot, type);

    // A dual type always opens on its first half.
    if (type >= 0 && effectHasHalves (type))
        if (auto* layer = layerOf (slot))
            layer->setIndex (0);

    attachEffectEditor (context, slot);

    const auto title = effectWindowTitle (slot, type);
    auto* window = context.effectWindows[(size_t) slot].get();

    if (window != nullptr)
        window->setName (title);
    else
        window = &createWindow (context, slot, title);

    // The new content replaces the old one, which goes first.
    auto& component = context.effectComponents[(size_t) slot];
    window->clearContentComponent();
    component.reset();
    component = std::make_unique<EffectComponent> (slot);
    component->show (context.effectEditors[(size_t) slot].get(),
                     context.fxMeterPanels[(size_t) slot].get(),
                     context.fxPresetPanels[(size_t) slot].get());

    window->setContentNonOwned (component.get(), false);
    window->resized();

    window->setResizable (false, false);
    window->setUsingNativeTitleBar (false);
    window->toFront (true);
    window->setVisible (true);
    window->setWantsKeyboardFocus (false);
    window->listenToCommandKeys (context.commandKeys);
}

void closeEffectWindow (EffectsContext& context, int slot)
{
    if (! isSlot (slot) || context.effectWindows[(size_t) slot] == nullptr)
        return;

    if (auto* open = EffectWindow::openFlagOf (slot))
        open->setIndex (0);

    auto window = std::move (context.effectWindows[(size_t) slot]);
    window->clearContentComponent();
    context.effectComponents[(size_t) slot].reset();

    // The place is kept now, so a reopening before the deletion finds it.
    window->storeState();
    window->setVisible (false);
    context.deleteLater (std::move (window));
}

void deleteEffectWindows (EffectsContext& context)
{
    context.deleteClosedWindows();

    for (int slot = 0; slot < EffectsContext::slotCount; ++slot)
    {
        auto& window = context.effectWindows[(size_t) slot];

        if (window != nullptr)
            window->clearContentComponent();

        window.reset();
        context.effectComponents[(size_t) slot].reset();
    }
}

void createEffectEditor (EffectsContext& context, int slot, int internalType)
{
    if (! isSlot (slot) || internalType < 0 || internalType >= effectTypeCount())
        return;

    auto editor = EditorFactory::makeEditor (internalType);

    if (editor == nullptr)
        return;

    // The new editor is the slot's before the old one goes.
    auto previous = std::move (context.effectEditors[(size_t) slot]);
    context.effectEditors[(size_t) slot] = std::move (editor);
    previous.reset();
}

void attachEffectEditor (EffectsContext& context, int slot)
{
    if (! isSlot (slot))
        return;

    const int type = slotInternalType (slot);
    const int pages = effectPageCount (type);
    auto* layer = layerOf (slot);
    int page = layer != nullptr ? (int) layer->getIndex() : 0;

    if (page > pages - 1)
    {
        if (layer != nullptr)
            layer->setIndex (0);

        page = 0;
    }

    if (auto* editor = context.effectEditors[(size_t) slot].get())
    {
        editor->attach (slot, page, type);

        if (auto* panel = context.fxPresetPanels[(size_t) slot].get())
            panel->setPage (pages - 1, page, type);
    }
}

void resizeEffectWindows (EffectsContext& context)
{
    for (auto& window : context.effectWindows)
        if (window != nullptr)
            window->setContentComponentSize (EffectComponent::contentWidth, EffectComponent::contentHeight);
}
