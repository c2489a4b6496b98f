#pragma once

#include "model/Node.h"

#include <cstdio>
#include <string>

namespace treedump
{
    inline const char* kindName (int32_t kind)
    {
        switch (kind)
        {
            case kindInteger:     return "integer";
            case kindOption:      return "option";
            case kindLinear:      return "linear";
            case kindLogarithmic: return "log";
            case kindText:        return "text";
            case kindFaderLevel:  return "fader";
            case kindSendLevel:   return "send";
            default:              return "node";
        }
    }

    inline void dumpNode (const Cnode& node, std::string& out)
    {
        char line[256];
        int n = std::snprintf (line, sizeof (line), "%s %s/%d id=%d", node.path, kindName (node.kind),
                               (int) node.kind, (int) node.id);

        if (const auto* p = node.asParam())
        {
            n += std::snprintf (line + n, sizeof (line) - (size_t) n, " range=%d..%d",
                                (int) p->minIndex, (int) p->maxIndex);

            if (p->kind == kindOption)
                n += std::snprintf (line + n, sizeof (line) - (size_t) n, " options=%d[%s..%s]",
                                    (int) p->maxIndex + 1, p->optionTexts[0], p->optionTexts[p->maxIndex]);

            if (p->kind == kindLinear || p->kind == kindLogarithmic)
                n += std::snprintf (line + n, sizeof (line) - (size_t) n, " low=%g high=%g format=\"%s\"",
                                    (double) p->low, (double) p->high, p->formatString);

            n += std::snprintf (line + n, sizeof (line) - (size_t) n, " unit=%d notLinked=%d",
                                (int) p->unit, (int) p->notLinked);
        }

        std::snprintf (line + n, sizeof (line) - (size_t) n, " notify=%s%x\n",
                       node.notifyCode < 0 ? "-" : "", (unsigned) (node.notifyCode < 0 ? -node.notifyCode : node.notifyCode));
        out += line;

        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
            dumpNode (*child, out);
    }
}

/** One line per node in ring order: path, kind, id and, for parameters, index range, option
    count with first and last text, float range and format, unit and notLinked; last the notify
    head (0, -1 or a custom head in hex). Golden files compare trees with this. */
inline std::string dumpTree (const Cnode& root)
{
    std::string out;
    treedump::dumpNode (root, out);
    return out;
}
