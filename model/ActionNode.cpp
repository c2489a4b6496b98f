/*
 * Builds the action node from a table. Each row names a parameter, gives its form, and binds it
 * through memberSlot to a Caction member; the constructor adds the rows in table order.
 */
#include "ActionNode.h"

#include "ParamForms.h"

namespace
{
    const char* const goTexts[2] = { "-", "GO" };
    const char* const updNetTexts[4] = { "-", "LAN", "IS", "AP" };

    const ParamRow<Caction> actionRows[] =
    {
        { "initall",     0, optionForm (2, goTexts),     memberSlot<Caction, &Caction::initall> },
        { "savestate",   0, optionForm (2, goTexts),     memberSlot<Caction, &Caction::savestate> },
        { "clearsolo",   0, integerForm (0, 1),          memberSlot<Caction, &Caction::clearsolo> },
        { "updnet",      0, optionForm (4, updNetTexts), memberSlot<Caction, &Caction::updnet> },
        { "wlanscan",    0, optionForm (2, goTexts),     memberSlot<Caction, &Caction::wlanscan> },
        { "setclock",    1, textForm (14),               memberSlot<Caction, &Caction::setclock> },
        { "editname",    0, integerForm (0, 1),          memberSlot<Caction, &Caction::editname> },
        { "pastepreset", 0, integerForm (0, 1),          memberSlot<Caction, &Caction::pastepreset> },
    };
}

Caction::Caction() : Cnode ("-action", kindAction, 0)
{
    // The node is both the parent the parameters join and the object whose members the row slots
    // fill, so the members are set once this returns.
    addParamRows (*this, *this, actionRows);
}
