#pragma once

#include "model/node/Node.h"

#include <string>

namespace statusdump
{
    /** The head of the entry a change below node is posted with, as "N group index", or "-" when
        the walk runs past the root. */
    inline std::string notifyHead (const Cnode* node)
    {
        for (; node != nullptr; node = node->parent)
        {
            if (node->notifyCode == -1 || (node->notifyCode == 0 && node->isParam()))
                continue;

            const auto code = node->notifyCode != 0
                                  ? (uint32_t) node->notifyCode
                                  : (uint32_t) 'N' | ((uint32_t) node->kind << 8) | ((uint32_t) (node->id & 0xffff) << 16);

            return std::string (1, (char) (code & 0xff)) + " " + std::to_string ((code >> 8) & 0xff)
                   + " " + std::to_string (code >> 16);
        }

        return "-";
    }

    inline std::string describe (const Cnode& node)
    {
        std::string line = std::string (node.path) + " kind=" + std::to_string (node.kind)
                           + " id=" + std::to_string (node.id);

        if (const auto* p = node.asParam())
        {
            line += " range=" + std::to_string (p->minIndex) + ".." + std::to_string (p->maxIndex);

            if (p->kind == kindOption)
            {
                line += " options=" + std::to_string (p->maxIndex + 1) + ":";

                for (int i = 0; i <= p->maxIndex; ++i)
                    line += std::string (i == 0 ? "" : ",") + p->optionTexts[i];
            }

            if (p->formatString != nullptr)
                line += " format=\"" + std::string (p->formatString) + "\"";

            if (p->kind == kindLinear || p->kind == kindLogarithmic)
            {
                float low = 0, high = 0;
                p->getRange (low, high);
                line += " display=" + std::to_string (low) + ".." + std::to_string (high);
            }

            line += " unit=" + std::to_string (p->unit);

            if (p->notLinked != 0)
                line += " notlinked";

            if (p->secret != 0)
                line += " secret";

            line += " start=" + std::to_string (p->getIndex()) + (p->isValid() ? " valid" : " unset");
        }

        return line + " notify=" + notifyHead (&node);
    }

    /** One line per node of the subtree, depth-first in ring order. Values of text parameters are
        left out, so nothing typed into a key can reach a dump. */
    inline void dump (const Cnode& node, std::string& out)
    {
        out += describe (node) + "\n";

        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
            dump (*child, out);
    }
}
