#pragma once

#include "controls/xCombobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A drop-down list named "xCombobox" in the setup pages' colours: outline 0xff464646,
    background 0xff111111, text 0xffaaaaaa and arrow 0xfffc8000. Pages may change the colours
    afterwards. */
std::unique_ptr<xCombobox> makeXCombobox();

/** A framework toggle button with a component name; its text is set afterwards. */
std::unique_ptr<juce::ToggleButton> makeToggleButton (const juce::String& name);
