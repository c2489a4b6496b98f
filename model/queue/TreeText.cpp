#include "TreeText.h"

#include "MessageQueue.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace
{
    // Line ends, other control bytes and non-ASCII bytes all end a line.
    bool endsLine (char c) noexcept
    {
        const auto byte = (unsigned char) c;
        return byte < 32 || byte > 127;
    }

    /** Appends to a buffer without ever passing its capacity; remembers when something did not fit. */
    struct TextOut
    {
        char* buffer;
        int32_t position;
        int32_t capacity;
        bool overflowed = false;

        void put (char c)
        {
            if (position < capacity)
                buffer[position++] = c;
            else
                overflowed = true;
        }

        void put (const char* text, int32_t length)
        {
            for (int32_t i = 0; i < length; ++i)
                put (text[i]);
        }

        void put (const char* text)
        {
            put (text, (int32_t) std::strlen (text));
        }

        bool endsWithNewLine() const
        {
            return position > 0 && buffer[position - 1] == '\n';
        }
    };

    void writeValue (TextOut& out, const Cparam& param)
    {
        // A key is never written in clear; '\' reads back as "leave unchanged", so the values
        // after it still land on the right parameters.
        if (param.secret != 0)
        {
            out.put ('\\');
            return;
        }

        char value[maxTextLineLength + 1];
        const auto length = param.format (value, sizeof (value));

        if (param.kind != kindText)
        {
            out.put (value, length);
            return;
        }

        // There are no escapes inside quotes: a '"' would end the value early and a line-end or
        // non-ASCII byte would end the whole line, losing the values after it.
        out.put ('"');

        for (int32_t i = 0; i < length; ++i)
        {
            const char c = value[i];
            out.put (c == '"' ? '\'' : (endsLine (c) ? '?' : c));
        }

        out.put ('"');
    }

    juce::CriticalSection& textLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }
}

//==============================================================================
int32_t Cnode::writeText (char* buffer, int32_t position, int32_t pathOffset, int32_t capacity, bool* truncated)
{
    auto reportTruncated = [truncated]
    {
        if (truncated != nullptr)
            *truncated = true;
    };

    if ((int64_t) position + maxTextLineLength > (int64_t) capacity)
    {
        if (isParam() || getFirstChild() != nullptr)
            reportTruncated();

        return position;
    }

    TextOut out { buffer, position, capacity };
    const bool linePerParam = pathOffset > pathLength;
    bool lineOpen = false;
    bool afterInnerChild = false;
    int32_t lineStart = position;

    auto putPathRest = [&] (const Cnode& node)
    {
        const auto from = std::clamp (pathOffset, 0, node.pathLength);
        out.put (node.path + from, node.pathLength - from);
        return from < node.pathLength;
    };

    // False when the line did not fit: it is taken back whole, so no half line is ever left.
    auto writeParam = [&] (const Cparam& param)
    {
        if (! lineOpen)
        {
            lineStart = out.position;

            // Values on a line naming this node fill its subtree from the first parameter on, so
            // a parameter after an inner child is named by its own path or it would land on the
            // first one when read back.
            if (afterInnerChild && ! linePerParam)
            {
                if (! putPathRest (param))
                    out.put (param.name);
            }
            else if (putPathRest (*this))
            {
                lineOpen = true;
            }
            else
            {
                out.put (param.name);
            }
        }

        out.put (' ');
        writeValue (out, param);

        if (linePerParam || afterInnerChild)
            out.put ('\n');

        if (! out.overflowed)
            return true;

        out.position = lineStart;
        out.overflowed = false;
        return false;
    };

    if (isParam())
    {
        if (! writeParam (*asParam()))
            reportTruncated();
    }
    else
    {
        for (auto* child = getFirstChild(); child != nullptr; child = child->getNextSibling())
        {
            if (child->isParam())
            {
                if (! writeParam (*child->asParam()))
                {
                    reportTruncated();
                    lineOpen = false;
                    break;
                }

                continue;
            }

            if (lineOpen)
            {
                out.put ('\n');
                lineOpen = false;
            }

            afterInnerChild = true;

            // A buffer of one line holds this node's own values only.
            if (capacity <= maxTextLineLength)
            {
                if (child->name[0] != '-')
                    reportTruncated();

                continue;
            }

            // Preferences, status, snapshots and actions are written only when asked for directly.
            if (child->name[0] != '-')
                out.position = child->writeText (buffer, out.position, pathOffset, capacity, truncated);
        }
    }

    if (out.position > position && ! out.endsWithNewLine() && out.position < capacity)
        out.put ('\n');

    if (out.overflowed)
        reportTruncated();

    return out.position;
}

//==============================================================================
bool Cnode::parseValues (Cnode* node, const char* text, int32_t& position)
{
    if (text[position] == 0)
        return true;

    if (! node->isParam())
    {
        bool result = false;

        for (auto* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
        {
            result = parseValues (child, text, position);

            if (! result)
                break;
        }

        return result;
    }

    while (treeTextIsBlank (text[position]))
        ++position;

    // Blanks at the end of a line carry no value: reading them as an empty one would fail a
    // number or clear a text.
    if (text[position] == 0)
        return true;

    auto* param = node->asParam();

    if (text[position] == '"')
    {
        const auto start = position + 1;
        auto end = start;

        while (text[end] != 0 && text[end] != '"')
            ++end;

        position = text[end] == '"' ? end + 1 : end;
        return param->parse (text + start, end - start);
    }

    const auto start = position;

    while (text[position] != 0 && ! treeTextIsBlank (text[position]))
        ++position;

    return param->parse (text + start, position - start);
}

bool Cnode::parseValuesText (Cnode* node, const char* text)
{
    int32_t position = 0;
    return parseValues (node, text, position);
}

TextLineTarget findTextLineTarget (Cnode* base, const char* line, Cnode* current)
{
    TextLineTarget target;
    int32_t position = 0;

    while (treeTextIsBlank (line[position]))
        ++position;

    if (line[position] == 0 || line[position] == '#')
        return target;

    const auto tokenStart = position;

    while (line[position] != 0 && ! treeTextIsBlank (line[position]))
        ++position;

    const auto tokenLength = position - tokenStart;
    const char* token = line + tokenStart;

    target.node = token[0] == '/' ? base->findPath (token + 1, tokenLength - 1)
                                  : current->findPath (token, tokenLength);

    if (target.node == nullptr)
    {
        target.form = TextLineTarget::Form::unresolved;
        return target;
    }

    while (treeTextIsBlank (line[position]))
        ++position;

    target.form = line[position] == 0 ? TextLineTarget::Form::pathOnly : TextLineTarget::Form::values;
    target.valuesAt = position;
    return target;
}

bool Cnode::applyTextLine (Cnode* base, const char* line, Cnode*& current)
{
    const auto target = findTextLineTarget (base, line, current);

    switch (target.form)
    {
        case TextLineTarget::Form::nothing:     return true;
        case TextLineTarget::Form::unresolved:  return false;
        case TextLineTarget::Form::pathOnly:    current = target.node; return true;
        case TextLineTarget::Form::values:      break;
    }

    auto position = target.valuesAt;
    return parseValues (target.node, line, position);
}

bool Cnode::applyText (Cnode* base, const char* text, int32_t length)
{
    assert (base != nullptr && text != nullptr && length >= 0);

    if (base == nullptr || text == nullptr)
        return false;

    const juce::ScopedLock sl (textLock());

    Cnode* current = base;
    bool result = true;
    int32_t position = 0;

    while (position < length)
    {
        const char* lineStart = nullptr;
        const auto lineLength = takeTextLine (text, length, position, lineStart);

        char line[maxTextLineLength + 1];
        std::memcpy (line, lineStart, (size_t) lineLength);
        line[lineLength] = 0;

        if (! applyTextLine (base, line, current))
            result = false;
    }

    return result;
}

//==============================================================================
int32_t takeTextLine (const char* text, int32_t length, int32_t& position, const char*& lineStart)
{
    lineStart = text + position;
    const auto limit = std::min (length, position + maxTextLineLength);
    auto end = position;

    while (end < limit && ! endsLine (text[end]))
        ++end;

    const auto lineLength = end - position;

    while (end < length && endsLine (text[end]))
        ++end;

    position = end;
    return lineLength;
}

bool applyTextJobLine (TextJob& job)
{
    if (job.position < job.length)
    {
        const char* lineStart = nullptr;
        const auto lineLength = takeTextLine (job.text, job.length, job.position, lineStart);

        char line[maxTextLineLength + 1];
        std::memcpy (line, lineStart, (size_t) lineLength);
        line[lineLength] = 0;

        // Results of job lines are not collected: a line that does not apply is skipped.
        Cnode::applyTextLine (job.base, line, job.current);
    }

    return job.position < job.length;
}

//==============================================================================
namespace
{
    void postJob (Cnode* base, const char* text, std::unique_ptr<char[]> owned, int32_t length,
                  std::function<void()> onApplied)
    {
        assert (base != nullptr && text != nullptr && length >= 0);

        // Without a queue nothing would ever apply or free the job; an owned text goes with it.
        auto* queue = messageQueue;

        if (queue == nullptr || base == nullptr || text == nullptr || length < 0)
            return;

        auto job = std::make_unique<TextJob>();
        job->text = text;
        job->ownedText = std::move (owned);
        job->length = length;
        job->base = base;
        job->current = base;
        job->onApplied = std::move (onApplied);

        ChangeEntry entry;
        entry.kind = changeTextJob;
        entry.data = job.release();   // the queue frees it after its last line
        queue->post (entry, false);
    }
}

void postTextJob (Cnode* base, const char* text, int32_t length)
{
    postJob (base, text, nullptr, length, {});
}

void postTextJob (Cnode* base, std::unique_ptr<char[]> text, int32_t length, std::function<void()> onApplied)
{
    const char* raw = text.get();
    postJob (base, raw, std::move (text), length, std::move (onApplied));
}
