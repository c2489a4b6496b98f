#include "CommandManager.h"

#include "setup/KeymapEditor.h"

std::unique_ptr<juce::ApplicationCommandManager> commandManager;

juce::ApplicationCommandManager* getCommandManager()
{
    if (commandManager == nullptr)
    {
        commandManager = std::make_unique<juce::ApplicationCommandManager>();

        // The shortcut-key editor of the preferences page edits these mappings in place.
        setKeyMappingsSource ([] { return commandManager != nullptr ? commandManager->getKeyMappings() : nullptr; });
    }

    return commandManager.get();
}
