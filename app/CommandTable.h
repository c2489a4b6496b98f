#pragma once

#include "app/CommandId.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FaderSection;
class MainSection;

/** What the commands act on besides the two trees and the window functions. */
struct CommandTargets
{
    FaderSection& channelArea;
    MainSection& mainSection;
    juce::Component& owner;     // the main content, handed on to the strip panels a window builds
};

/** Runs one command; argument is its row's. Returns false when the command has nothing to do. */
using CommandAction = bool (*) (const CommandTargets& targets, int argument);

/** One application command: what the key editor shows of it, its default key and its action. */
struct CommandRow
{
    juce::CommandID id;
    const char* shortName;
    const char* category;
    int keyCode;                // a character or one of juce::KeyPress's key codes
    int modifiers;              // juce::ModifierKeys flags
    int flags;                  // juce::ApplicationCommandInfo flags
    CommandAction action;
    int argument;
};

constexpr int commandCount = 41;

/** The commands in the order they are registered (and listed by the key editor). */
extern const CommandRow commandTable[commandCount];

/** The row of a command id, or null for an id that is not one of these commands. */
const CommandRow* findCommandRow (juce::CommandID id);

/** Fills a command's information from its row: name, empty description, category, flags and
    its one default key. */
void describeCommand (const CommandRow& row, juce::ApplicationCommandInfo& info);

/** Runs a command's action; false for an id without one. Message thread only. */
bool performCommand (juce::CommandID id, const CommandTargets& targets);
