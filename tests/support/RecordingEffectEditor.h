#pragma once

#include "effects/EffectContent.h"

#include <vector>

/** An effect editor that keeps every entry and attach it is given, for tests of what the effects
    tab and windows hand an editor, whatever editor class serves a type. */
class RecordingEffectEditor : public EffectContent
{
public:
    struct Attach
    {
        int slot, page, type;
    };

    bool handleMessage (const ChangeEntry& entry) override
    {
        entries.push_back (entry);
        return true;
    }

    void attach (int slot, int page, int type) override
    {
        attaches.push_back ({ slot, page, type });
    }

    std::vector<ChangeEntry> entries;
    std::vector<Attach> attaches;
};
