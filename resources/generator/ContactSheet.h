#pragma once

#include "resources/generator/ImageRow.h"

namespace imagegen
{
    /** One picture with every table's images laid out by table, each at half, its own and twice
        its size, labelled with role, size and frames, so the whole set can be looked over. */
    juce::Image makeContactSheet (const std::vector<ImageTable>& tables);
}
