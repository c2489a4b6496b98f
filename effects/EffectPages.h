#pragma once

/** The pages of an effect type's editor: 3 for the chamber, room and rich plate reverbs, 2 for
    the types whose editor shows two pages or halves, 1 for every other type. */
int effectPageCount (int internalType) noexcept;
