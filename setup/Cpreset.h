#pragma once

#include <cstdint>

/** The preset store: the text of the last channel copy (a strip's TreeText), which a paste or a
    preset save reads. Its files and menus are not built yet. */
class Cpreset
{
public:
    static constexpr int32_t capacity = 4096;

    char text[capacity] = {};
    int32_t length = 0;     // bytes of text in the buffer
};
