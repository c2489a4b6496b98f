/*
 * Creates the "-action" node of kind kindAction, whose parameters addParams makes in actionRows
 * order. Most rows are option switches between "-" and "GO"; the rest are a four-way network
 * choice, the text setclock and three 0-1 integers.
 */
#include "ActionNode.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    const char* const goTexts[2] = { "-", "GO" };
    const char* const updNetTexts[4] = { "-", "LAN", "IS", "AP" };

    const IdParamRow<Caction> actionRows[] =
    {
        { option ("initall", goTexts),        0, &Caction::initall },
        { option ("savestate", goTexts),      0, &Caction::savestate },
        { integer ("clearsolo", 0, 1),        0, &Caction::clearsolo },
        { option ("updnet", updNetTexts),     0, &Caction::updnet },
        { option ("wlanscan", goTexts),       0, &Caction::wlanscan },
        { text ("setclock", 14),              1, &Caction::setclock },
        { integer ("editname", 0, 1),         0, &Caction::editname },
        { integer ("pastepreset", 0, 1),      0, &Caction::pastepreset },
    };
}

Caction::Caction() : Cnode ("-action", kindAction, 0)
{
    addParams (*this, *this, actionRows);
}
