#include "FileLines.h"

#include "TreeText.h"

#include <cstring>
#include <vector>

namespace
{
    bool isDashName (const Cnode& node) noexcept
    {
        return node.name != nullptr && node.name[0] == '-';
    }

    /** Whether node or any node above it begins with '-'. */
    bool liesInDashBranch (const Cnode& node) noexcept
    {
        for (auto* n = &node; n != nullptr; n = n->parent)
            if (isDashName (*n))
                return true;

        return false;
    }

    /** Whether the values of a line, filling the parameters below node depth first as the reader
        does, can reach a '-' branch before budget (at least their count) runs out. */
    bool valuesReachDashBranch (const Cnode& node, int32_t& budget) noexcept
    {
        if (isDashName (node))
            return true;

        if (node.isParam())
        {
            --budget;
            return false;
        }

        for (auto* child = node.getFirstChild(); child != nullptr && budget > 0; child = child->getNextSibling())
            if (valuesReachDashBranch (*child, budget))
                return true;

        return false;
    }

    bool isBlank (char c) noexcept { return c == ' ' || c == '\t'; }
}

bool mayApplyFileLine (Cnode& base, Cnode& current, const char* line, int32_t length, Cnode*& next, TextLineTarget* reached)
{
    next = &current;

    if (line == nullptr || length < 0)
        return false;

    // Resolved on a terminated copy of the line, as the queue applies it.
    char copy[maxTextLineLength + 1];
    const auto size = length < maxTextLineLength ? length : maxTextLineLength;
    std::memcpy (copy, line, (size_t) size);
    copy[size] = 0;

    const auto target = findTextLineTarget (&base, copy, &current);

    if (reached != nullptr)
        *reached = target;

    switch (target.form)
    {
        case TextLineTarget::Form::nothing:
            return true;

        case TextLineTarget::Form::unresolved:
            return false;

        case TextLineTarget::Form::pathOnly:
            if (liesInDashBranch (*target.node))
                return false;

            next = target.node;
            return true;

        case TextLineTarget::Form::values:
        {
            // Every value but the last takes two characters at least (one and a blank, or two
            // quotes), so the rest of the line bounds how many parameters they fill.
            int32_t budget = (size - target.valuesAt + 1) / 2;
            return ! liesInDashBranch (*target.node) && ! valuesReachDashBranch (*target.node, budget);
        }
    }

    return false;
}

LoadedText safeLines (Cnode& base, const char* text, int32_t length,
                      const std::function<bool (const char*, int32_t, const TextLineTarget&)>& keep)
{
    std::vector<char> kept;
    kept.reserve ((size_t) (length > 0 ? length : 0) + 1);
    auto* current = &base;
    int32_t position = 0;

    // The same split as the queue's, so every line checked here is a line it applies.
    while (position < length)
    {
        const char* line = nullptr;
        auto lineLength = takeTextLine (text, length, position, line);

        while (lineLength > 0 && isBlank (line[0]))
        {
            ++line;
            --lineLength;
        }

        Cnode* next = nullptr;
        TextLineTarget reached;

        if (lineLength == 0 || ! mayApplyFileLine (base, *current, line, lineLength, next, &reached))
            continue;

        if (keep != nullptr && ! keep (line, lineLength, reached))
            continue;

        current = next;
        kept.insert (kept.end(), line, line + lineLength);
        kept.push_back ('\n');
    }

    LoadedText result;
    result.length = (int32_t) kept.size();
    result.text = std::make_unique<char[]> (kept.size() + 1);

    if (! kept.empty())
        std::memcpy (result.text.get(), kept.data(), kept.size());

    result.text[kept.size()] = 0;
    return result;
}
