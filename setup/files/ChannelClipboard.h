#pragma once

#include <array>
#include <cstdint>
#include <vector>

/*  Channel copy and paste. The clipboard is the preset store's shared text buffer: a copy writes
    one whole strip into it as TreeText, with paths below the strip, so it pastes onto any strip;
    a paste takes the sections chosen in the local "pastescope" switches from it and hands them
    to the queue as one text job on the selected strip. The savers that assemble their files in
    the same buffer overwrite the clipboard; that is why a save darkens "Paste". Message thread. */

/** The sections a paste can take, in the order of the local "pastescope" switches. */
enum class PasteSection
{
    config, input, gate, eq, comp, sendsOut,
    count
};

using PasteSections = std::array<bool, (size_t) PasteSection::count>;

/** Writes the selected strip into the clipboard, without the sources of an input or return.
    Returns the strip's channel index, or -1 when there is no store or no strip (the clipboard
    is then left as it was). */
int copyChannel();

/** Pastes the sections switched on from the clipboard onto the selected strip, converting the
    parametric EQ between 4- and 6-band strips. One text job, posted also when nothing passed. */
void pasteChannel();

/** The section a clipboard line belongs to, by the first word of its path (after one optional
    '/'), or PasteSection::count for a line no switch passes (insert, grp, automix, anything
    else). */
PasteSection pasteSectionOf (const char* line, int32_t length);

/** Turns the source values at the end of a copied strip's config line into blanks: the return
    source of inputs and returns, and the input source of inputs; the line then ends after the
    colour. Other strips, and a text that does not look like a whole copied strip, stay as they
    are. */
void blankCopiedSources (char* text, int32_t length, int32_t channelIndex);

/** The clipboard lines of the sections switched on, each with its line end, in clipboard
    order; comment lines and white space are left out. */
std::vector<char> pasteSectionLines (const char* text, int32_t length, const PasteSections& sections);

/** How the EQ band lines of a paste are renumbered for its target. */
enum class EqConversion
{
    none,
    sixToFour,    // the bands 1, 3, 4, 6 of a bus or the main strip land on bands 1-4
    fourToSix     // bands 1-4 of an input or return land on bands 1, 3, 4, 6 of a reset EQ
};

/** Renumbers the EQ band lines of a paste text for the target strip in place and says which
    conversion it made. For fourToSix the caller resets the target's EQ to the 6-band default
    first, so the two bands that receive nothing are in a known state. */
EqConversion convertEqBands (std::vector<char>& text, int32_t targetChannel);
