#pragma once

#include "model/node/Node.h"
#include "model/node/ValueText.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"

#include <cstdio>
#include <string>

/** A text picture of a subtree, one line per node, for golden-file comparison:

        inner:      path kind=K id=I notify=own|parent|custom args=A
        parameter:  path FORM id=I <range> unit=U [notLinked] at=INDEX|- post=LETTER,GROUP,INDEX,self|other

    The range part by form: integer min..max and format; option count and texts; text length;
    linear, log, fader and send positions, display range and format. "args" counts the leading
    parameters a node's OSC message carries; "post" is the entry a change of the parameter posts,
    taken from the real notification walk. */
namespace TreeDump
{
    inline std::string number (double v)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.6g", v);
        return text;
    }

    inline std::string unitText (int32_t unit)
    {
        if (unit < 0 || unit > 8)
            return "?";

        std::string u = UnitSuffixes[unit];
        u.erase (0, u.find_first_not_of (' '));
        return u.empty() ? "none" : u;
    }

    inline int leadingParams (const Cnode& node)
    {
        int count = 0;

        for (auto* c = node.getFirstChild(); c != nullptr && c->isParam(); c = c->getNextSibling())
            ++count;

        return count;
    }

    /** Runs the notification walk of param into the installed queue and reads what came out. */
    inline std::string postedBy (CmessageQueue& queue, Cparam& param)
    {
        Cnode::postChange (&param, &param);
        ChangeEntry e;

        if (! queue.pop (e))
            return "none";

        std::string text;
        text += (char) e.kind;
        text += "," + std::to_string (e.group) + "," + std::to_string (e.index);
        text += e.data == &param ? ",self" : ",other";

        while (queue.pop (e))
            text += "+more";

        return text;
    }

    inline std::string paramLine (CmessageQueue& queue, Cparam& p)
    {
        std::string line = p.path;
        line += " ";

        switch (p.kind)
        {
            case kindInteger:
                line += "integer id=" + std::to_string (p.id) + " min=" + std::to_string (p.minIndex)
                      + " max=" + std::to_string (p.maxIndex) + " fmt=" + p.formatString;
                break;

            case kindOption:
            {
                line += "option id=" + std::to_string (p.id) + " count=" + std::to_string (p.maxIndex + 1) + " texts=";

                for (int i = 0; i <= p.maxIndex; ++i)
                    line += (i > 0 ? "|" : "") + std::string (p.optionTexts[i]);

                break;
            }

            case kindText:
                line += "text id=" + std::to_string (p.id) + " length=" + std::to_string (p.maxIndex);
                break;

            case kindLinear:
            case kindLogarithmic:
            case kindFaderLevel:
            case kindSendLevel:
            {
                static const char* const names[] = { "linear", "log", "", "fader", "send" };
                float low = 0, high = 0;
                p.getRange (low, high);
                line += std::string (names[p.kind - kindLinear]) + " id=" + std::to_string (p.id)
                      + " positions=" + std::to_string (p.maxIndex + 1)
                      + " range=" + number (low) + ".." + number (high) + " fmt=" + p.formatString;
                break;
            }

            default:
                line += "kind=" + std::to_string (p.kind) + " id=" + std::to_string (p.id);
                break;
        }

        line += " unit=" + unitText (p.unit);

        if (p.notLinked != 0)
            line += " notLinked";

        line += " at=" + (p.isValid() ? std::to_string (p.getIndex()) : std::string ("-"));
        line += " post=" + postedBy (queue, p);
        return line;
    }

    inline void dumpInto (std::string& out, CmessageQueue& queue, Cnode& node)
    {
        if (auto* p = node.asParam())
        {
            out += paramLine (queue, *p) + "\n";
            return;
        }

        const char* notify = node.notifyCode == 0 ? "own" : node.notifyCode == -1 ? "parent" : "custom";
        out += std::string (node.path) + " kind=" + std::to_string (node.kind) + " id=" + std::to_string (node.id)
             + " notify=" + notify + " args=" + std::to_string (leadingParams (node)) + "\n";

        for (auto* c = node.getFirstChild(); c != nullptr; c = c->getNextSibling())
            dumpInto (out, queue, *c);
    }

    inline std::string dump (Cnode& node)
    {
        CmessageQueue queue (nullptr);
        const ScopedGlobal<CmessageQueue> installed { messageQueue, &queue };

        std::string out;
        dumpInto (out, queue, node);
        return out;
    }
}

/** The dump of a whole tree, as the golden files hold it. */
inline std::string dumpTree (const Cnode& root)
{
    return TreeDump::dump (const_cast<Cnode&> (root));
}
