/*
 * Builds the dimensional chorus editor and keeps the all-off button and the four chorus switch
 * buttons in step with the switch parameters. The all-off button has no parameter, so its click is
 * wired here to switchAllOff. attach, every change to one of the four switches, and switchAllOff
 * all end in showSwitches, which reads the parameters and sets each button's shown state.
 */
#include "Cfxdimc.h"

#include "controls/FxButton.h"
#include "effects/layouts/EditorLayouts.h"

Cfxdimc::Cfxdimc (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    // Rows 4 to 7 hold the switches, so the layout needs at least eight rows.
    jassert (layout.rows.size() >= (size_t) (firstSwitchRow + switchCount));

    if (auto* button = dynamic_cast<FxButton*> (getRowComponent (allOffRow)))
        button->onClick = [this] { switchAllOff(); };
}

void Cfxdimc::attach (int newSlot, int newPage, int internalType)
{
    // The base binds the rows first, so showSwitches reads the new slot's parameters.
    TableEffectEditor::attach (newSlot, newPage, internalType);
    showSwitches();
}

bool Cfxdimc::parameterChanged (const ChangeEntry& entry)
{
    for (int i = 0; i < switchCount; ++i)
    {
        // Only the four switch parameters trigger a redraw; any other change returns false.
        if (entry.data != nullptr && entry.data == getRowParam (firstSwitchRow + i))
        {
            showSwitches();
            return true;
        }
    }

    return false;
}

void Cfxdimc::switchAllOff()
{
    // Only switches not already at 0 are written.
    for (int i = 0; i < switchCount; ++i)
        if (auto* p = getRowParam (firstSwitchRow + i); p != nullptr && p->getIndex() != 0)
            p->setIndex (0);

    showSwitches();
}

void Cfxdimc::showSwitches()
{
    // An unbound switch reads as index 0 and counts as off; bound notes whether any switch row has
    // a parameter.
    bool allOff = true;
    bool bound = false;

    for (int i = 0; i < switchCount; ++i)
    {
        auto* p = getRowParam (firstSwitchRow + i);
        const int index = p != nullptr ? p->getIndex() : 0;
        bound = bound || p != nullptr;
        allOff = allOff && index < 1;

        if (auto* button = dynamic_cast<FxButton*> (getRowComponent (firstSwitchRow + i)); button != nullptr && p != nullptr)
            button->showState (index >= 1 ? 1 : 0);
    }

    // Before the first attach no switch is bound, so the button stays dark rather than lit.
    if (auto* button = dynamic_cast<FxButton*> (getRowComponent (allOffRow)))
        button->showState (bound && allOff ? 1 : 0);
}

std::unique_ptr<EffectContent> makeDimensionalChorusEditor (int internalType)
{
    return std::make_unique<Cfxdimc> (internalType);
}
