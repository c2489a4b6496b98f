/*
 * Lights the mood filter's three lamps from the poles and side chain parameters. attach and every
 * change to either parameter redraw them through showLamps.
 */
#include "Cfxmood.h"

#include "controls/FxButton.h"
#include "effects/layouts/EditorLayouts.h"

Cfxmood::Cfxmood (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    // The two-pole lamp is the last row used, so the layout needs at least 17 rows.
    jassert (layout.rows.size() > (size_t) twoPoleLampRow);
}

void Cfxmood::attach (int newSlot, int newPage, int internalType)
{
    TableEffectEditor::attach (newSlot, newPage, internalType);
    showLamps();
}

bool Cfxmood::parameterChanged (const ChangeEntry& entry)
{
    // Changes to any other parameter are left to the base.
    if (entry.data == nullptr
        || (entry.data != getRowParam (polesRow) && entry.data != getRowParam (sideChainRow)))
        return false;

    showLamps();
    return true;
}

void Cfxmood::showLamps()
{
    // An unbound row reads as index 0.
    auto indexOf = [this] (int row) { auto* p = getRowParam (row); return p != nullptr ? p->getIndex() : 0; };
    auto show = [this] (int row, bool lit)
    {
        if (auto* lampView = dynamic_cast<FxButton*> (getRowComponent (row)))
            lampView->showState (lit ? 1 : 0);
    };

    // Unbound (before the first attach) every lamp stays dark.
    const bool bound = getRowParam (polesRow) != nullptr;
    const int poles = indexOf (polesRow);
    show (fourPoleLampRow, bound && poles >= 1);
    // The two-pole lamp is lit only at poles index 0: 1 - 0 is 1, while at index 1 the value 0
    // leaves it dark.
    show (twoPoleLampRow, bound && 1 - poles >= 1);
    // An unbound side chain reads 0, so this lamp also stays dark before attach.
    show (sideChainLampRow, indexOf (sideChainRow) >= 1);
}

std::unique_ptr<EffectContent> makeMoodFilterEditor (int internalType)
{
    return std::make_unique<Cfxmood> (internalType);
}
