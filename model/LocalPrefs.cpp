/*
 * Builds the local preferences tree in ring order: a run of parameters bound to Clocalprefs
 * members, three user channel layer nodes, a windows node with one child per window key, and then
 * five small nodes holding one parameter each. Rows bind parameters to members through memberSlot
 * or elementSlot, so every parameter, even one placed in a child node, is reachable from a
 * Clocalprefs member. Non-default starting values are set only after all parts exist, because they
 * go through those members.
 */
#include "LocalPrefs.h"

#include "ParamForms.h"

namespace
{
    // Indexed by WindowKey, with windowKeyCount entries; these strings also name the window child
    // nodes.
    const char* const windowKeyNames[windowKeyCount] =
    {
        "main", "setup", "rout", "snap", "rec", "rta", "buses", "dcas",
        "usr1", "usr2", "fx1", "fx2", "fx3", "fx4", "meter", "dcaspill"
    };

    const char* const userLayerNames[3] = { "user1", "user2", "dcaspill" };

    const char* const muteLookTexts[2] = { "NORM", "INV" };

    using L = Clocalprefs;

    /** The parameters before the user layers, in ring order. */
    const ParamRow<Clocalprefs> leadingRows[] =
    {
        { "xmodel",        0, integerForm (0, 3),                          memberSlot<L, &L::xmodel> },
        { "guiscale",      0, linearForm (0.5f, 3.0f, 25001, "%5.3f", unitNone), memberSlot<L, &L::guiscale> },
        { "sendslink",     0, offOnForm(),                                 memberSlot<L, &L::sendslink> },
        { "fdrfine",       0, offOnForm(),                                 memberSlot<L, &L::fdrfine> },
        { "winrestore",    0, offOnForm(),                                 memberSlot<L, &L::winrestore> },
        { "rtacompact",    0, offOnForm(),                                 memberSlot<L, &L::rtacompact> },
        { "reccompact",    0, offOnForm(),                                 memberSlot<L, &L::reccompact> },
        { "snapcompact",   0, offOnForm(),                                 memberSlot<L, &L::snapcompact> },
        { "winontop",      0, offOnForm(),                                 elementSlot<L, &L::winontop>, 10 },
        { "autosel",       0, offOnForm(),                                 elementSlot<L, &L::autosel, 0> },
        { "confirm",       0, offOnForm(),                                 elementSlot<L, &L::confirm, 0> },
        { "autosel",       0, offOnForm(),                                 elementSlot<L, &L::autosel, 1> },
        { "confirm",       0, offOnForm(),                                 elementSlot<L, &L::confirm, 1> },
        { "autosel",       0, offOnForm(),                                 elementSlot<L, &L::autosel, 2> },
        { "confirm",       0, offOnForm(),                                 elementSlot<L, &L::confirm, 2> },
        { "updrate",       0, offOnForm(),                                 elementSlot<L, &L::updrate>, 2 },
        { "busnames",      0, offOnForm(),                                 memberSlot<L, &L::busnames> },
        { "invertmutes",   0, optionForm (2, muteLookTexts),               memberSlot<L, &L::invertmutes> },
        { "mousewheeloff", 0, offOnForm(),                                 memberSlot<L, &L::mousewheeloff> },
        { "activedca",     0, integerForm (0, 3),                          memberSlot<L, &L::activedca> },
        { "newdcacolor",   0, offOnForm(),                                 memberSlot<L, &L::newdcacolor> },
    };

    /** The parameters after the window entries, each alone in a node of its own. */
    struct WrappedRow
    {
        const char* nodeName;
        // A one-element array, so it can be handed to addParamRows the same way as the other row
        // tables.
        ParamRow<Clocalprefs> param[1];
    };

    const WrappedRow trailingRows[] =
    {
        { "ipaddress",     { { "ipaddr",      0, textForm (16),      memberSlot<L, &L::ipaddr> } } },
        { "mixername",     { { "ipname",      0, textForm (24),      memberSlot<L, &L::ipname> } } },
        { "syncdirection", { { "syncdir",     0, integerForm (0, 1), memberSlot<L, &L::syncdir> } } },
        { "autosync",      { { "autosync",    0, offOnForm(),        memberSlot<L, &L::autosync> } } },
        { "autoconnect",   { { "autoconnect", 0, offOnForm(),        memberSlot<L, &L::autoconnect> } } },
    };

    using U = Cuserchannels;

    // The trailing Cuserchannels::slotCount spreads the single channel row over that many elements
    // of channels; count ranges 0 to 40 and each channel 0 to 36.
    const ParamRow<Cuserchannels> userRows[] =
    {
        { "count",   parentNodeId, integerForm (0, 40), memberSlot<U, &U::count> },
        { "showmix",  0, offOnForm(),         memberSlot<U, &U::showmix> },
        { "channel", parentNodeId, integerForm (0, 36), elementSlot<U, &U::channels>, Cuserchannels::slotCount },
    };

    using W = Cwindowstate;

    const ParamRow<Cwindowstate> windowRows[] =
    {
        { "actpage", 0, offOnForm(),  memberSlot<W, &W::actpage> },
        { "state",   0, textForm (64), memberSlot<W, &W::state> },
    };
}

const char* windowKeyName (WindowKey key)
{
    // There is no range check here: key must lie in 0 to windowKeyCount - 1.
    return windowKeyNames[(int) key];
}

//==============================================================================
Cuserchannels::Cuserchannels (int layer)
    : Cnode (userLayerNames[(layer == 0 || layer == 1) ? layer : 2], kindLocalPrefs, layer)
{
    // Layers 0 and 1 take their own names, and any other layer, such as 2, is named dcaspill. The
    // layer number becomes the node id.
    addParamRows (*this, *this, userRows);
    // showmix starts on; this runs after the rows have filled the member.
    showmix->setIndex (1);
}

Cwindowstate::Cwindowstate (int keyIndex, const char* windowName)
    : Cnode (windowName, kindLocalPrefs, keyIndex)
{
    // keyIndex becomes the node id, and windowName, which Clocalprefs takes from windowKeyNames,
    // becomes its name.
    addParamRows (*this, *this, windowRows);
    state->parse ("", 0);
}

//==============================================================================
Clocalprefs::Clocalprefs() : Cnode ("-localprefs", kindLocalPrefs, 0)
{
    addParamRows (*this, *this, leadingRows);

    // Three layers, 0 to 2, matching the three userLayerNames.
    for (int layer = 0; layer < 3; ++layer)
        userChannels[layer] = add<Cuserchannels> (layer);

    auto* windowsNode = add<Cnode> ("windows", kindLocalPrefs, windowKeyCount);

    // Each window node's id is its key, so windows[key] and windowKeyNames[key] stay aligned.
    for (int key = 0; key < windowKeyCount; ++key)
        windows[key] = windowsNode->add<Cwindowstate> (key, windowKeyNames[key]);

    // Each trailing row gets its own child node, but its slot still writes into this Clocalprefs,
    // the owner passed as the second argument.
    for (const auto& row : trailingRows)
        addParamRows (*add<Cnode> (row.nodeName, kindLocalPrefs, 0), *this, row.param);

    // Defaults come last because the members are set only once every addParamRows call above has
    // run. guiscale is set by its display value 1.0 rather than by an index.
    busnames->setIndex (1);
    sendslink->setIndex (1);
    guiscale->setDisplayValue (1.0f);
}
