#include "GroupButtons.h"

#include "model/strips/Strip.h"

namespace
{
    int indexOf (const Cparam* p)
    {
        return p != nullptr ? (int) p->getIndex() : 0;
    }

    template <class Button>
    void lightMask (std::array<Button, GroupButtons::groupCount>& buttons, int mask)
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i].setToggleState ((mask & (1 << i)) != 0, juce::dontSendNotification);
    }
}

void GroupButtons::showAutomixGroup (std::array<gButton, 2>& buttons, const Cchannel* strip, bool isInput)
{
    const int group = isInput && strip != nullptr && strip->automix != nullptr ? indexOf (strip->automix->group) : 0;

    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setToggleState (group == (int) i + 1, juce::dontSendNotification);
}

void GroupButtons::showDcas (std::array<gButton, groupCount>& buttons, const Cchannel* strip)
{
    lightMask (buttons, strip != nullptr && strip->grp != nullptr ? indexOf (strip->grp->dca) : 0);
}

void GroupButtons::showMutes (std::array<xButton, groupCount>& buttons, const Cchannel* strip)
{
    lightMask (buttons, strip != nullptr && strip->grp != nullptr ? indexOf (strip->grp->mute) : 0);
}
