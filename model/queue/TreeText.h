#pragma once

#include "model/node/Node.h"

#include <cstdint>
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
};

/** Longest line that TreeText reads or writes in one piece. */
constexpr int32_t maxTextLineLength = 512;

/** Finds the next line of a text from position: at most 512 characters, ending before the first
    byte below 32 or above 127. Sets lineStart and returns the line's length, and moves position
    past the line and the line-end bytes after it. */
int32_t takeTextLine (const char* text, int32_t length, int32_t& position, const char*& lineStart);

/** Applies the next line of a job; returns true while text remains. */
bool applyTextJobLine (TextJob& job);

/** Hands a text that the caller keeps alive until the queue has applied it to the queue thread. */
void postTextJob (Cnode* base, const char* text, int32_t length);

/** Hands an owned text to the queue thread; it is freed after its last line. */
void postTextJob (Cnode* base, std::unique_ptr<char[]> text, int32_t length);
