#pragma once

#include "model/node/Node.h"

#include <cstdint>
#include <functional>
#include <memory>

/** The record of an 'X' entry: a TreeText applied one line per idle turn of the queue thread. */
struct TextJob
{
    const char* text = nullptr;
    std::unique_ptr<char[]> ownedText;  // set when the job owns the text
    int32_t length = 0;
    int32_t position = 0;
    Cnode* base = nullptr;
    Cnode* current = nullptr;
    std::function<void()> onApplied;    // queue thread, after the last line; not for a dropped job
    bool lastLineApplied = false;       // onApplied waits one more turn, for the last line's changes
};

/** Longest line that TreeText reads or writes in one piece. */
constexpr int32_t maxTextLineLength = 512;

/** What separates the values of a line (and a path from them): a blank, a tab and the other
    white-space controls up to CR. */
constexpr bool treeTextIsBlank (char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/** What one TreeText line names, found exactly as Cnode::applyTextLine finds it. */
struct TextLineTarget
{
    enum class Form
    {
        nothing,        // blank or a comment
        unresolved,     // its path names no node
        pathOnly,       // a path alone: node becomes the current node
        values          // node's parameters take the values from valuesAt on
    };

    Form form = Form::nothing;
    Cnode* node = nullptr;
    int32_t valuesAt = 0;
};

/** Resolves the path of a NUL-terminated line: a path beginning with '/' from base, any other
    from current. */
TextLineTarget findTextLineTarget (Cnode* base, const char* line, Cnode* current);

/** Finds the next line of a text from position: at most 512 characters, ending before the first
    byte below 32 or above 127. Sets lineStart and returns the line's length, and moves position
    past the line and the line-end bytes after it. */
int32_t takeTextLine (const char* text, int32_t length, int32_t& position, const char*& lineStart);

/** Applies the next line of a job; returns true while text remains. */
bool applyTextJobLine (TextJob& job);

/** Hands a text that the caller keeps alive until the queue has applied it to the queue thread. */
void postTextJob (Cnode* base, const char* text, int32_t length);

/** Hands an owned text to the queue thread; it is freed after its last line. onApplied, when
    given, runs on the queue thread once the last line has been applied (so what depends on the
    whole text can follow it); it never runs for a job that is dropped. */
void postTextJob (Cnode* base, std::unique_ptr<char[]> text, int32_t length,
                  std::function<void()> onApplied = {});
