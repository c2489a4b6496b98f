/*
 * keyPressed first tries the command manager's own mappings, and only when none takes the key does
 * it fall back to findHeldShiftedMapping with the live key-held test. The held test is passed in
 * as a function, so a caller can supply another predicate. commandKeyListener hands out one
 * function-static instance shared by every window.
 */
#include "CommandKeyListener.h"

#include "CommandManager.h"

namespace
{
    /** A key press of a printable character, as opposed to a named key (arrows, F1, ...). */
    bool isCharacterKey (const juce::KeyPress& key)
    {
        const auto code = key.getKeyCode();
        // Space and control codes are excluded, and codes of 0x100 and above count as named keys;
        // '0' (0x30), for example, qualifies.
        return code > ' ' && code < 0x100;
    }
}

bool CommandKeyListener::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    if (commandManager == nullptr)
        return false;

    auto& mappings = *commandManager->getKeyMappings();

    if (mappings.keyPressed (key, origin))
        return true;

    const auto held = findHeldShiftedMapping (*commandManager, key,
                                              [] (const juce::KeyPress& k) { return k.isCurrentlyDown(); });
    // The mapped key press found is fed back into the mappings, so it runs exactly as if that key
    // had arrived.
    return held.isValid() && mappings.keyPressed (held, origin);
}

bool CommandKeyListener::keyStateChanged (bool isKeyDown, juce::Component* origin)
{
    // Key-state changes go straight to the mappings, with no shift fallback.
    return commandManager != nullptr && commandManager->getKeyMappings()->keyStateChanged (isKeyDown, origin);
}

juce::KeyPress CommandKeyListener::findHeldShiftedMapping (const juce::ApplicationCommandManager& manager,
                                                           const juce::KeyPress& key,
                                                           const std::function<bool (const juce::KeyPress&)>& isDown)
{
    // Only a press with Shift can fall back, so unshifted keys never do.
    if (! key.getModifiers().isShiftDown())
        return {};

    const auto& mappings = *manager.getKeyMappings();

    for (int i = 0; i < manager.getNumCommands(); ++i)
    {
        const auto* command = manager.getCommandForIndex (i);

        // Traced: a mapping of Shift+'0' matches an arriving Shift+')' because the modifiers
        // agree, '0' is a character key, the codes differ, and '0' is held. The first match in
        // command order wins.
        for (auto& mapped : mappings.getKeyPressesAssignedToCommand (command->commandID))
            if (mapped.getModifiers() == key.getModifiers() && isCharacterKey (mapped)
                && mapped.getKeyCode() != key.getKeyCode() && isDown (mapped))
                return mapped;
    }

    return {};
}

CommandKeyListener& commandKeyListener()
{
    // A function-local static is created on first use, and every window gets the same listener.
    static CommandKeyListener listener;
    return listener;
}
