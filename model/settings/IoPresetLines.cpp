#include "IoPresetLines.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/FileLines.h"
#include "model/queue/TreeText.h"

#include <cstring>

namespace
{
    /** A line bounded by its length, copied and terminated so the tree's readers can take it. */
    struct BoundedLine
    {
        BoundedLine (const char* line, int32_t length)
        {
            size = length < 0 ? 0 : (length > maxTextLineLength ? maxTextLineLength : length);
            std::memcpy (text, line, (size_t) size);
            text[size] = 0;

            // The path is the line's first token; nothing may match past it.
            while (pathLength < size && text[pathLength] != ' ' && text[pathLength] != '\t')
                ++pathLength;
        }

        bool startsWith (const char* prefix) const
        {
            const auto n = (int32_t) std::strlen (prefix);
            return n <= size && std::memcmp (text, prefix, (size_t) n) == 0;
        }

        bool pathEquals (int32_t at, const char* rest) const
        {
            const auto n = (int32_t) std::strlen (rest);
            return at + n == pathLength && std::memcmp (text + at, rest, (size_t) n) == 0;
        }

        char text[maxTextLineLength + 1];
        int32_t size = 0;
        int32_t pathLength = 0;
    };

    /** The config node a whole config line or a line below one names; null for anything else. */
    Cchconfig* configNode (Cnode& root, const BoundedLine& line, int32_t configPathLength)
    {
        if (line.pathLength < configPathLength
            || std::memcmp (line.text + configPathLength - 6, "config", 6) != 0)
            return nullptr;

        auto* node = root.findPath (line.text, configPathLength);
        return dynamic_cast<Cchconfig*> (node);
    }

    /** Takes the sources of a whole config line onto the strip's config: the values are read
        into a scratch config of the same shape first, so names and colours go nowhere. */
    void copySources (Cchconfig& target, int32_t scratchStrip, const BoundedLine& line, bool takeInput, bool takeReturn)
    {
        Cchconfig scratch (scratchStrip);
        scratch.notifyCode = 1 << 8;    // a custom code without a letter: the scratch posts nothing

        int32_t position = line.pathLength;
        Cnode::parseValues (&scratch, line.text, position);

        if (takeInput && target.insrc != nullptr && scratch.insrc != nullptr)
            target.insrc->setIndex (scratch.insrc->getIndex());

        if (takeReturn && target.rtnsrc != nullptr && scratch.rtnsrc != nullptr)
            target.rtnsrc->setIndex (scratch.rtnsrc->getIndex());
    }

    /** A config line of a strip: a whole line (path ends at "config") has its sources taken and
        is rejected; a single-parameter line below it passes when it is a source being taken. */
    bool acceptConfigLine (Cnode& root, const BoundedLine& line, int32_t configPathLength, int32_t scratchStrip,
                           bool takeInput, bool takeReturn)
    {
        auto* config = configNode (root, line, configPathLength);

        if (config == nullptr)
            return false;

        if (line.pathLength == configPathLength)
        {
            if (line.pathLength < line.size)
                copySources (*config, scratchStrip, line, takeInput, takeReturn);

            return false;
        }

        if (line.text[configPathLength] != '/')
            return false;

        return (takeInput && line.pathEquals (configPathLength + 1, "insrc"))
            || (takeReturn && line.pathEquals (configPathLength + 1, "rtnsrc"));
    }

    bool isEffectReturn (const BoundedLine& line)
    {
        return line.size > 5 && line.text[4] >= '1' && line.text[4] <= '4' && line.text[5] == '/';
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

bool acceptIoPresetLine (Cnode& root, const IoPresetSections& sections, const char* line, int32_t length)
{
    if (line == nullptr || length <= 0)
        return false;

    // What the line reaches from the root decides first, as for every line from a file.
    Cnode* next = nullptr;

    if (! mayApplyFileLine (root, root, line, length, next))
        return false;

    const BoundedLine bounded (line, length);
    const bool takeInput = sections.taken[IoPresetSections::input];
    const bool takeReturn = sections.taken[IoPresetSections::usbReturns];

    if (takeInput || takeReturn)
    {
        if (bounded.startsWith ("ch"))
            return acceptConfigLine (root, bounded, 12, ChannelIndex::firstInput, takeInput, takeReturn);

        if (takeReturn && bounded.startsWith ("rt"))
        {
            if (bounded.startsWith ("rtn/aux/"))
                return acceptConfigLine (root, bounded, 14, ChannelIndex::auxReturn, false, true);

            if (bounded.startsWith ("rtn/") && isEffectReturn (bounded))
                return acceptConfigLine (root, bounded, 12, ChannelIndex::auxReturn, false, true);

            return false;
        }
    }

    static constexpr struct { const char* prefix; IoPresetSections::Section section; } outputSections[] = {
        { "routing/usb/",   IoPresetSections::usbSends },
        { "routing/vesta/", IoPresetSections::braidlink },
        { "routing/aux/",   IoPresetSections::auxOut },
        { "routing/main/",  IoPresetSections::mainOut },
    };

    for (const auto& s : outputSections)
        if (sections.taken[s.section] && bounded.startsWith (s.prefix))
            return root.findPath (bounded.text, bounded.pathLength) != nullptr;

    return false;
}

bool acceptIoPresetLine (const char* line, int32_t length)
{
    if (mixerTree == nullptr)
        return false;

    return acceptIoPresetLine (*mixerTree, IoPresetSections::fromLocalTree(), line, length);
}
