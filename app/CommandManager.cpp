#include "CommandManager.h"

std::unique_ptr<juce::ApplicationCommandManager> commandManager;

juce::ApplicationCommandManager* getCommandManager()
{
    if (commandManager == nullptr)
        commandManager = std::make_unique<juce::ApplicationCommandManager>();

    return commandManager.get();
}
