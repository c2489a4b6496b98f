#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

class Cparam;

/*  Texts of parameters as the controls show them.

    Parameter texts are bytes: names arrive from the mixer and from files and are cut to the
    parameter's length byte by byte, so a name may end inside a UTF-8 character or hold bytes of
    another encoding. The framework's strings assume valid UTF-8 and read past the end of a
    broken one, so every text a control shows passes through here first.
*/

/** The bytes as text: valid UTF-8 as it is; a character cut off at the end is dropped; any
    other byte that is not part of a valid character stands for itself (Latin-1). */
juce::String displayTextFromBytes (const char* bytes, size_t length);

/** The parameter's value text (Cparam::format), followed, when withUnit is set and the unit is
    not 0, by its unit suffix (" dB", " Hz", ...). A text parameter's value is its whole text;
    any other value text, unit included, is at most 31 bytes. */
juce::String displayValueText (const Cparam& p, bool withUnit);

/** The same for the value at index, which the parameter does not hold yet: the text a control
    shows for a position it is about to set. Reads the parameter and never changes it. */
juce::String displayValueTextAt (const Cparam& p, int index, bool withUnit);
