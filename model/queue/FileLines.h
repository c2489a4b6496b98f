#pragma once

#include "TreeText.h"
#include "model/node/Node.h"

#include <cstdint>
#include <functional>
#include <memory>

/*  Texts that come from files (scenes, routing scenes, channel and effect presets) may come from
    anywhere, so they may only reach the mixer state: never a branch whose name begins with '-'
    (the preferences and network keys, the actions, the snapshots, the status). What a line
    reaches is decided by the node its path resolves to, found exactly as the reader finds it,
    not by how the path is spelled.
*/

/** A text read from a file, ready to be posted. */
struct LoadedText
{
    std::unique_ptr<char[]> text;
    int32_t length = 0;
};

/** Whether one line of a file's text may be applied: a blank line or a comment, or a path that
    resolves (from base when it begins with '/', else from current) to a node that lies in no
    '-' branch and, when values follow, whose parameters the values reach (depth first, as they
    are filled) lie in none either. line need not be terminated; it is at most one line as
    takeTextLine gives it. next is the node the reader's current node becomes when the line is
    applied: the node named by a path-only line, else current. When reached is given, it is set
    to what the line names, as findTextLineTarget finds it. */
bool mayApplyFileLine (Cnode& base, Cnode& current, const char* line, int32_t length, Cnode*& next,
                       TextLineTarget* reached = nullptr);

/** The lines of a text as the queue will apply them from base, each ended by "\n", leaving out
    every line that mayApplyFileLine refuses, following the current node through the kept lines
    as the reader will. When keep is given, a line is kept only when it says so as well, given
    the line without its leading blanks and what it reaches from base and the current node; it
    is asked only about lines that passed the check. */
LoadedText safeLines (Cnode& base, const char* text, int32_t length,
                      const std::function<bool (const char* line, int32_t length, const TextLineTarget& reached)>& keep = {});
