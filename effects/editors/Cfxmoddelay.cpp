#include "Cfxmoddelay.h"

#include "controls/FxButton.h"
#include "effects/editors/ReadoutEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int modulationDelayType = 19;

    /** An option parameter and the buttons that show it: a radio group (its button j lit at
        option j), or a single switch (lit above 0). */
    struct Group
    {
        int par;
        int firstButton;
        int count;
        bool radio;
    };

    constexpr Group groups[] = {
        { 2, 0, 4, true },    // "Factor": "1", "1/2", "2/3", "3/2"
        { 8, 4, 1, false },   // "Serial"
        { 9, 5, 3, true },    // "Rtype": "AMB", "CLUB", "HALL"
    };

    int groupOfButton (int k)
    {
        for (int g = 0; g < (int) std::size (groups); ++g)
            if (k >= groups[g].firstButton && k < groups[g].firstButton + groups[g].count)
                return g;

        return -1;
    }
}

Cfxmoddelay::Cfxmoddelay (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    for (size_t i = 0; i < layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[i];

        if (row.local == EffectRow::fxbtn && row.localIndex >= 0 && row.localIndex < 8)
            buttons[(size_t) row.localIndex] = dynamic_cast<FxButton*> (getRowComponent ((int) i));
    }
}

Cparam* Cfxmoddelay::option (int par) const
{
    return slotParameter (par);
}

Cparam* Cfxmoddelay::localSwitch (int k) const
{
    return slotSwitch (k);
}

FxButton* Cfxmoddelay::getButton (int k) const
{
    return k >= 0 && k < 8 ? buttons[(size_t) k] : nullptr;
}

void Cfxmoddelay::relight (int g)
{
    const auto& group = groups[g];
    auto* p = option (group.par);

    if (p == nullptr)
        return;

    for (int j = 0; j < group.count; ++j)
    {
        const int k = group.firstButton + j;
        const bool on = p->isValid() && (group.radio ? p->getIndex() == j : p->getIndex() >= 1);

        if (auto* local = localSwitch (k))
            local->setIndex (on ? 1 : 0);

        if (buttons[(size_t) k] != nullptr)
            buttons[(size_t) k]->showState (on ? 1 : 0);
    }
}

void Cfxmoddelay::attach (int newSlot, int newPage, int internalType)
{
    TableEffectEditor::attach (newSlot, newPage, internalType);

    if (internalType != getBuiltType() || getSlot() != newSlot)
        return;

    // The mixer hears the three choices again on every opening, but only values it reported:
    // before they arrive the parameters hold nothing worth sending.
    for (int g = 0; g < (int) std::size (groups); ++g)
    {
        relight (g);

        if (auto* p = option (groups[g].par); p != nullptr && p->isValid())
            p->notifyChanged();
    }
}

bool Cfxmoddelay::parameterChanged (const ChangeEntry& entry)
{
    for (int g = 0; g < (int) std::size (groups); ++g)
        if (auto* p = option (groups[g].par); p != nullptr && entry.data == p)
        {
            relight (g);
            return true;
        }

    // The local switches' own entries only refresh their buttons: they acted in the click.
    return false;
}

void Cfxmoddelay::viewSwitched (const EffectRow& row)
{
    // The button has switched its local switch; the group acts now, in the click.
    const int k = row.localIndex;
    const int g = row.local == EffectRow::fxbtn ? groupOfButton (k) : -1;
    auto* local = localSwitch (k);
    auto* p = g >= 0 ? option (groups[g].par) : nullptr;

    if (local == nullptr || p == nullptr)
        return;

    const auto& group = groups[g];

    if (! group.radio)
        p->setIndex (local->getIndex());
    else if (local->getIndex() > 0)
        p->setIndex (k - group.firstButton);

    // A radio button switched off lights again: the group is never empty.
    relight (g);
}

std::unique_ptr<EffectContent> makeModulationDelayEditor (int internalType)
{
    if (internalType != modulationDelayType)
        return nullptr;

    return std::make_unique<Cfxmoddelay> (internalType);
}
