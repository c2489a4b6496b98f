#include "IoPresetLines.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/FileLines.h"

#include <cstring>

namespace
{
    /** The sections of the outputs, by the name of the group node they sit in. */
    constexpr struct { const char* group; IoPresetSections::Section section; } outputGroupSections[] = {
        { "usb",   IoPresetSections::usbSends },
        { "vesta", IoPresetSections::braidlink },
        { "aux",   IoPresetSections::auxOut },
        { "main",  IoPresetSections::mainOut },
    };

    IoPresetSections::Section sectionOfOutput (const Cnode& output)
    {
        if (output.parent != nullptr && output.parent->name != nullptr)
            for (const auto& row : outputGroupSections)
                if (std::strcmp (output.parent->name, row.group) == 0)
                    return row.section;

        return IoPresetSections::count;
    }

    /** Takes the sources of a whole config line onto the strip's config: the values are read
        into a scratch config of the same strip's shape, so names and colours go nowhere. Each
        value is read on its own: a source is taken only when the line gives it and it reads; one
        the line leaves out (a line cut short) or gives unreadably stays as it is, and a value
        that does not read costs only itself. */
    void copySources (Cchconfig& target, const char* line, int32_t length, int32_t valuesAt, bool takeInput, bool takeReturn)
    {
        char text[maxTextLineLength + 1];
        const auto size = length > maxTextLineLength ? maxTextLineLength : length;
        std::memcpy (text, line, (size_t) size);
        text[size] = 0;

        if (valuesAt >= size)
            return;

        Cchconfig scratch (target.id);
        scratch.notifyCode = 1 << 8;    // a custom code without a letter: the scratch posts nothing

        int32_t position = valuesAt;
        bool inputRead = false, returnRead = false;

        for (auto* child = scratch.getFirstChild(); child != nullptr; child = child->getNextSibling())
        {
            while (treeTextIsBlank (text[position]))
                ++position;

            if (text[position] == 0)
                break;

            const bool read = Cnode::parseValues (child, text, position);
            inputRead = inputRead || (read && child == scratch.insrc);
            returnRead = returnRead || (read && child == scratch.rtnsrc);
        }

        if (takeInput && inputRead && target.insrc != nullptr)
            target.insrc->setIndex (scratch.insrc->getIndex());

        if (takeReturn && returnRead && target.rtnsrc != nullptr)
            target.rtnsrc->setIndex (scratch.rtnsrc->getIndex());
    }
}

IoPresetSections IoPresetSections::fromLocalTree()
{
    IoPresetSections sections;

    if (localTree != nullptr && localTree->routing != nullptr)
        for (int i = 0; i < count; ++i)
            sections.taken[i] = localTree->routing->recalscope[i] != nullptr
                                && localTree->routing->recalscope[i]->getIndex() != 0;

    return sections;
}

IoPresetSections::Section ioPresetSectionOf (const Cnode& node)
{
    // An output's values fill its own parameters only, so the whole output is its group's.
    for (auto* n = &node; n != nullptr; n = n->parent)
        if (n->kind == kindOutput)
            return sectionOfOutput (*n);

    if (auto* config = dynamic_cast<const Cchconfig*> (node.parent))
    {
        if (&node == config->insrc)
            return IoPresetSections::input;

        if (&node == config->rtnsrc)
            return IoPresetSections::usbReturns;
    }

    return IoPresetSections::count;
}

bool acceptIoPresetLine (const IoPresetSections& sections, const char* line, int32_t length, const TextLineTarget& reached)
{
    if (line == nullptr || length <= 0 || reached.node == nullptr)
        return false;

    if (reached.form != TextLineTarget::Form::pathOnly && reached.form != TextLineTarget::Form::values)
        return false;

    if (auto* config = dynamic_cast<Cchconfig*> (reached.node))
    {
        // A whole config line: only its sources are taken, and only for the sections ticked.
        if (reached.form == TextLineTarget::Form::values)
            copySources (*config, line, length, reached.valuesAt,
                         sections.taken[IoPresetSections::input], sections.taken[IoPresetSections::usbReturns]);

        return false;
    }

    const auto section = ioPresetSectionOf (*reached.node);
    return section != IoPresetSections::count && sections.taken[section];
}

LoadedText ioPresetLines (Cnode& base, const IoPresetSections& sections, const char* text, int32_t length)
{
    return safeLines (base, text, length, [&sections] (const char* line, int32_t lineLength, const TextLineTarget& reached)
                      { return acceptIoPresetLine (sections, line, lineLength, reached); });
}
