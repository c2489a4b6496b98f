#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The key listener that runs the application commands from the program's windows: the command
    manager's key mappings, with one addition. On X11 a key pressed with Shift arrives as the
    character the key gives with Shift (Shift+'0' comes as ')' on a US layout), so a mapping of
    Shift with a digit or a sign would never match. When no mapping takes a key pressed with
    Shift, the mapping whose key is held down now with the same modifiers runs instead, whatever
    the layout makes of it. Message thread only; does nothing while there is no command manager. */
class CommandKeyListener : public juce::KeyListener
{
public:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* origin) override;

    /** The mapped key press that a shifted key stands for: among the keys mapped with Shift to a
        character, the first that isDown reports held with its modifiers; an invalid KeyPress
        when none is, or the key is not pressed with Shift. */
    static juce::KeyPress findHeldShiftedMapping (const juce::ApplicationCommandManager& manager,
                                                  const juce::KeyPress& key,
                                                  const std::function<bool (const juce::KeyPress&)>& isDown);
};

/** The one listener, to add to every window whose keys run the commands. */
CommandKeyListener& commandKeyListener();
