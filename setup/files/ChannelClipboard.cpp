/*
 * Implements channel copy and paste over the preset store's text buffer. A copy writes the
 * selected strip's text there and blanks the source values at the end of its first line. A paste
 * filters the stored lines by the switched-on sections through pasteSectionOf and
 * pasteSectionLines, then renumbers EQ band lines with convertEqBands. When four bands go to six,
 * it resets the target's EQ first. It posts the result as one zero-terminated text job. The buffer
 * and its length stay in the preset store between a copy and a paste.
 */
#include "ChannelClipboard.h"

#include "PresetStore.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/TreeText.h"
#include "model/settings/BuiltinPresets.h"

#include <cstring>
#include <memory>

namespace
{
    bool isWhiteSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    /** The first words of the clipboard lines and the switch each belongs to. */
    struct SectionWord
    {
        const char* word;
        PasteSection section;
    };

    // Checked in this order as prefixes, and the first word the path starts with wins, so "eq" and
    // "geq" both go to the eq switch and "preamp" to the input switch.
    const SectionWord sectionWords[] =
    {
        { "config", PasteSection::config },
        { "preamp", PasteSection::input },
        { "gate",   PasteSection::gate },
        { "eq",     PasteSection::eq },
        { "geq",    PasteSection::eq },
        { "dyn",    PasteSection::comp },
        { "mix",    PasteSection::sendsOut },
    };

    /** The index of the next "\n" from position, or length when there is none. */
    int32_t lineEnd (const char* text, int32_t length, int32_t position)
    {
        while (position < length && text[position] != '\n')
            ++position;

        return position;
    }

    /** Going back from position, the index of the nearest blank at or after lineStart; -1 when
        there is none. */
    int32_t blankBefore (const char* text, int32_t position, int32_t lineStart)
    {
        while (position >= lineStart && text[position] != ' ')
            --position;

        return position;
    }

    /** The six-band strips: the buses and the main strip. */
    bool hasSixBands (int32_t channel) noexcept
    {
        return (channel >= ChannelIndex::firstBus && channel < ChannelIndex::firstFxSend)
               || channel == ChannelIndex::mainStrip;
    }

    bool hasFourBands (int32_t channel) noexcept
    {
        return channel >= ChannelIndex::firstInput && channel < ChannelIndex::firstBus;
    }

    PasteSections switchedOnSections()
    {
        PasteSections sections {};

        // Without a local tree or its channel settings every section stays off, and a paste then
        // posts an empty text.
        if (localTree == nullptr || localTree->chan == nullptr)
            return sections;

        for (size_t i = 0; i < sections.size(); ++i)
            if (auto* flag = localTree->chan->pastescope[i])
                sections[i] = flag->getIndex() == 1;

        return sections;
    }
}

PasteSection pasteSectionOf (const char* line, int32_t length)
{
    // One leading '/' is skipped, so "/gate/on" and "gate/on" both map to gate; each word is
    // matched as a prefix of what follows.
    const int32_t start = length > 0 && line[0] == '/' ? 1 : 0;

    for (const auto& entry : sectionWords)
    {
        const auto wordLength = (int32_t) std::strlen (entry.word);

        if (length - start >= wordLength && std::memcmp (line + start, entry.word, (size_t) wordLength) == 0)
            return entry.section;
    }

    return PasteSection::count;
}

void blankCopiedSources (char* text, int32_t length, int32_t channelIndex)
{
    if (channelIndex < 0 || channelIndex >= ChannelIndex::firstBus)
        return;

    if (length <= 0 || text[length - 1] != '\n')
        return;

    // Only a whole copied text is touched: it ends in a line end, and its first line, the config
    // line, is non-empty and does not end in a blank.
    const auto configEnd = lineEnd (text, length, 0);

    if (configEnd == 0 || text[configEnd - 1] == ' ')
        return;

    // The return source is the line's last value; an input's source stands before it. Both are
    // found before anything is changed, so a line without them is left whole.
    const int sourceCount = channelIndex < ChannelIndex::inputCount ? 2 : 1;
    auto stop = configEnd;

    // Example, input line "config a b c 7 9": the search from '9' finds the blank at 14 and the
    // one from '7' finds 12. Positions 12-15 become blanks and 12 a line end, so the line reads
    // "config a b c", followed by three blanks and the old line end, which pasteSectionLines skips
    // as white space.
    for (int i = 0; i < sourceCount; ++i)
    {
        stop = blankBefore (text, stop - 1, 0);

        // A blank only at index 0, or none, means too few values on the line; returning here
        // leaves it whole.
        if (stop <= 0)
            return;
    }

    for (auto p = stop; p < configEnd; ++p)
        text[p] = ' ';

    text[stop] = '\n';

    // A second blank before the sources also becomes a line end, so the config line keeps no
    // trailing blank; stop is at least 1 here, so stop - 1 is in range.
    if (text[stop - 1] == ' ')
        text[stop - 1] = '\n';
}

std::vector<char> pasteSectionLines (const char* text, int32_t length, const PasteSections& sections)
{
    std::vector<char> kept;
    kept.reserve ((size_t) length);
    int32_t position = 0;

    while (position < length)
    {
        // White space is skipped one character at a time, which also drops empty lines and a
        // line's leading blanks.
        if (isWhiteSpace (text[position]))
        {
            ++position;
            continue;
        }

        const auto end = lineEnd (text, length, position);
        // The kept copy includes the line end; a last line without one is kept as it stands.
        const auto next = end < length ? end + 1 : length;

        if (text[position] != '#')
        {
            const auto section = pasteSectionOf (text + position, end - position);

            if (section != PasteSection::count && sections[(size_t) section])
                kept.insert (kept.end(), text + position, text + next);
        }

        position = next;
    }

    return kept;
}

EqConversion convertEqBands (std::vector<char>& text, int32_t targetChannel)
{
    constexpr int maxBands = 6;
    size_t bandNumbers[maxBands] = {};
    int found = 0;
    size_t lineStart = 0;

    // For up to six lines whose path starts with "eq/" after an optional '/', records the index
    // just after it, the band digit; the bound pathStart + 3 < size keeps that index inside the
    // text, and "geq/" lines never match.
    while (lineStart < text.size() && found < maxBands)
    {
        const auto pathStart = lineStart + (text[lineStart] == '/' ? 1u : 0u);

        if (pathStart + 3 < text.size() && std::memcmp (text.data() + pathStart, "eq/", 3) == 0)
            bandNumbers[found++] = pathStart + 3;

        while (lineStart < text.size() && text[lineStart] != '\n')
            ++lineStart;

        ++lineStart;
    }

    // Only exactly six bands onto an input or return, or exactly four onto a bus or the main
    // strip, are rewritten; a four-band text pasted on another input returns none unchanged.
    if (hasFourBands (targetChannel) && found == 6)
    {
        // The source's bands 1, 3, 4 and 6 land on bands 1-4; the two marked ones name no band
        // and are passed over when the text is applied.
        const char renumbered[] = { '1', 'x', '2', '3', 'x', '4' };

        // Starts at 1 because the first band keeps '1'; one character per band line is rewritten.
        for (int i = 1; i < maxBands; ++i)
            text[bandNumbers[i]] = renumbered[i];

        return EqConversion::sixToFour;
    }

    if (hasSixBands (targetChannel) && found == 4)
    {
        const char renumbered[] = { '1', '3', '4', '6' };

        // The four bands, in clipboard order, become bands 1, 3, 4 and 6.
        for (int i = 0; i < 4; ++i)
            text[bandNumbers[i]] = renumbered[i];

        return EqConversion::fourToSix;
    }

    return EqConversion::none;
}

int copyChannel()
{
    auto* strip = selectedStrip();

    if (presetStore == nullptr || strip == nullptr)
        return -1;

    auto& store = *presetStore;
    store.length = 0;
    store.length = strip->writeText (store.text.get(), 0, strip->pathLength, Cpreset::capacity);
    // The strip's channel index decides whether two sources, one or none are blanked.
    blankCopiedSources (store.text.get(), store.length, strip->id);
    return strip->id;
}

void pasteChannel()
{
    auto* target = selectedStrip();

    if (presetStore == nullptr || target == nullptr)
        return;

    const auto sections = switchedOnSections();
    auto lines = pasteSectionLines (presetStore->text.get(), presetStore->length, sections);

    // The EQ reset is issued before the text job is posted, so the pasted bands land on the 6-band
    // default.
    if (sections[(size_t) PasteSection::eq]
        && convertEqBands (lines, target->id) == EqConversion::fourToSix)
        applyEqPreset (*target, 6);

    const auto length = (int32_t) lines.size();
    // One extra byte holds the terminating zero; the length handed to the job excludes it, and an
    // empty selection still posts a one-byte text.
    auto text = std::make_unique<char[]> (lines.size() + 1);

    if (! lines.empty())
        std::memcpy (text.get(), lines.data(), lines.size());

    text[lines.size()] = 0;
    postTextJob (target, std::move (text), length);
}
