#pragma once

#include "model/node/Node.h"

#include <cstdint>
#include <string>
#include <vector>

/** The values under every branch of a tree whose name begins with '-' ("/-prefs", "/-action",
    "/-snap", "/-stat", "/-localprefs"), written as TreeText with their full paths: two pictures
    taken before and after something are equal exactly when it changed nothing there. Shared by
    the tests and the text fuzz target. */
namespace dashbranches
{
    inline void collect (Cnode& node, std::vector<char>& buffer, std::string& out)
    {
        if (node.name != nullptr && node.name[0] == '-')
        {
            // Written directly, a '-' node writes itself (its parent would skip it).
            bool truncated = false;
            const auto length = node.writeText (buffer.data(), 0, 0, (int32_t) buffer.size(), &truncated);
            out.append (buffer.data(), (size_t) length);
            out += truncated ? "[cut]\n" : "";
            return;
        }

        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
            collect (*child, buffer, out);
    }

    inline std::string valuesOf (Cnode& root)
    {
        std::vector<char> buffer (400000);
        std::string out;
        collect (root, buffer, out);
        return out;
    }
}
