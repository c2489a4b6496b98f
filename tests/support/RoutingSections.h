#pragma once

#include "model/node/Node.h"
#include "model/settings/IoPresetLines.h"

#include <cstring>
#include <string>

/** What a routing-scene load may change, told from the parameters' own paths as the tree built
    them (not from the filter's decision, so each checks the other): the input sources
    "/ch/NN/config/insrc", the return sources "/ch/NN/config/rtnsrc" and "/rtn/X/config/rtnsrc",
    and the outputs below "/routing/usb", "/routing/vesta", "/routing/aux" and "/routing/main".
    Two pictures of the values outside the sections taken, before and after a load, are equal
    exactly when it changed nothing else. Shared by the tests and the text fuzz target. */
namespace routingsections
{
    /** Whether a parameter at this full path lies in one of the sections taken. */
    inline bool inSections (const char* path, const IoPresetSections& sections)
    {
        const auto startsWith = [path] (const char* prefix) { return std::strncmp (path, prefix, std::strlen (prefix)) == 0; };

        // A strip's source: "/ch/" or "/rtn/", the strip's name, then "/config/insrc" or "/config/rtnsrc".
        const bool input = startsWith ("/ch/");
        const char* strip = input ? path + 4 : startsWith ("/rtn/") ? path + 5 : nullptr;
        const char* afterStrip = strip != nullptr ? std::strchr (strip, '/') : nullptr;

        if (afterStrip != nullptr && afterStrip != strip)
        {
            if (input && std::strcmp (afterStrip, "/config/insrc") == 0)
                return sections.taken[IoPresetSections::input];

            if (std::strcmp (afterStrip, "/config/rtnsrc") == 0)
                return sections.taken[IoPresetSections::usbReturns];
        }

        const struct { const char* prefix; IoPresetSections::Section section; } outputs[] = {
            { "/routing/usb/", IoPresetSections::usbSends }, { "/routing/vesta/", IoPresetSections::braidlink },
            { "/routing/aux/", IoPresetSections::auxOut },   { "/routing/main/", IoPresetSections::mainOut },
        };

        for (const auto& o : outputs)
            if (startsWith (o.prefix))
                return sections.taken[o.section];

        return false;
    }

    inline void collectOutside (Cnode& node, const IoPresetSections& sections, std::string& out)
    {
        if (node.isParam())
        {
            if (! inSections (node.path, sections))
            {
                // The index (and the text of a text parameter) tell every value apart, and are
                // much quicker to write than the value texts.
                const auto& param = *node.asParam();
                out += node.path;
                out += ' ';
                out += param.isValid() ? std::to_string (param.getIndex()) : "invalid";

                if (auto* text = param.getTextBuffer())
                    ((out += " \"") += text) += '"';

                out += '\n';
            }

            return;
        }

        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
            collectOutside (*child, sections, out);
    }

    /** The value of every parameter of the tree outside the sections taken, a line each with its
        path. */
    inline std::string valuesOutside (Cnode& root, const IoPresetSections& sections)
    {
        std::string out;
        collectOutside (root, sections, out);
        return out;
    }
}
