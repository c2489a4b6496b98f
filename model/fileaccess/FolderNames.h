#pragma once

#include <string>
#include <vector>

namespace fileAccess
{
    /** The names in the folder held at folder (open for reading or only to name files in it), but
        "." and "..": read through a descriptor of the folder itself, never its path. Empty when
        the folder cannot be read. */
    std::vector<std::string> namesInFolder (int folder);
}
