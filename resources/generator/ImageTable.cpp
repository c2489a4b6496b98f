/*
 * Keeps the list of picture tables that registration objects add at start-up and turns it into
 * rows. Each registration stores a factory, not rows. allImageTables copies and sorts that list
 * and then calls every factory, and allImageRows joins the results in that order.
 * findTableProblems checks any row list and collects one message per fault found.
 */
#include "resources/generator/ImageRow.h"

#include <algorithm>
#include <set>
#include <string>

namespace imagegen
{
    namespace
    {
        struct Registered
        {
            int subsystem;
            const char* name;
            std::vector<ImageRow> (*makeRows)();
        };

        // A function-local static is built on its first call, so static registration objects in
        // other files find the list ready whatever their start-up order.
        std::vector<Registered>& registry()
        {
            static std::vector<Registered> tables;
            return tables;
        }

        bool isPlainPngName (const juce::String& name)
        {
            // A name passes when it ends in .png and the part before it is non-empty and uses only
            // lower-case letters, digits and underscores. knob_1.png passes; .png alone and
            // Knob.png fail.
            return name.endsWith (".png")
                && name.dropLastCharacters (4).isNotEmpty()
                && name.dropLastCharacters (4).containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_");
        }
    }

    ImageTableRegistration::ImageTableRegistration (int subsystem, const char* name,
                                                    std::vector<ImageRow> (*makeRows)())
    {
        registry().push_back ({ subsystem, name, makeRows });
    }

    std::vector<ImageTable> allImageTables()
    {
        // The sort works on a copy and compares names by content, not pointer, so the order does
        // not depend on link order. Rows are rebuilt on every call.
        auto registered = registry();
        std::sort (registered.begin(), registered.end(), [] (const Registered& a, const Registered& b)
        {
            return a.subsystem != b.subsystem ? a.subsystem < b.subsystem
                                              : std::string (a.name) < std::string (b.name);
        });

        std::vector<ImageTable> tables;

        for (const auto& table : registered)
            tables.push_back ({ table.subsystem, table.name, table.makeRows() });

        return tables;
    }

    std::vector<ImageRow> allImageRows()
    {
        std::vector<ImageRow> rows;

        for (auto& table : allImageTables())
            rows.insert (rows.end(), table.rows.begin(), table.rows.end());

        return rows;
    }

    juce::StringArray findTableProblems (const std::vector<ImageRow>& rows)
    {
        juce::StringArray problems;
        std::set<std::string> roles, files;

        for (const auto& row : rows)
        {
            const juce::String role (row.role);

            // An empty role is reported but not stored. A repeated role is reported at its second
            // and each later use.
            if (role.isEmpty() || ! roles.insert (row.role).second)
                problems.add ("role \"" + role + "\" is empty or used twice");

            if (! isPlainPngName (row.fileName) || ! files.insert (row.fileName).second)
                problems.add (role + ": file name \"" + juce::String (row.fileName)
                              + "\" is not a lower-case .png name or is used twice");

            // Horizontal strips split the width and others the height, so 300 x 50 with 6 frames
            // passes and with 7 fails. The else keeps a zero frame count away from the modulo.
            if (row.width < 1 || row.height < 1 || row.frames < 1)
                problems.add (role + ": size and frame count must be positive");
            else if ((row.layout == FrameLayout::horizontal ? row.width : row.height) % row.frames != 0)
                problems.add (role + ": " + juce::String (row.width) + " x " + juce::String (row.height)
                              + " does not split into " + juce::String (row.frames) + " equal frames");

            if (row.style.paint == nullptr)
                problems.add (role + ": no painter");
        }

        return problems;
    }
}
