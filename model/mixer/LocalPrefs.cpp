/*
 * Builds the preference subtree in a fixed child order: 31 leading parameters, three user layers,
 * the "windows" node with its 16 entries, then five nodes holding one parameter each, 40 children
 * in all. Row tables bind each parameter to a member. Where a name repeats, elements<> spreads
 * consecutive rows over a member array.
 */
#include "LocalPrefs.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    // Must follow the WindowKey enumerators in order, because windowKeyName indexes this array by
    // the enum value.
    const char* const windowKeyNames[windowKeyCount] =
    {
        "main", "setup", "rout", "snap", "rec", "rta", "buses", "dcas",
        "usr1", "usr2", "fx1", "fx2", "fx3", "fx4", "meter", "dcaspill"
    };

    const char* const userLayerNames[3] = { "user1", "user2", "dcaspill" };

    const char* const muteLookTexts[2] = { "NORM", "INV" };

    using L = Clocalprefs;

    /** The parameters before the user layers, in ring order. */
    const IdParamRow<Clocalprefs> leadingRows[] =
    {
        { integer ("xmodel", 0, 3),                                  0, &L::xmodel },
        { linear ("guiscale", 0.5f, 3.0f, 25001, "%5.3f", unitNone), 0, &L::guiscale },
        { onOff ("sendslink"),                                       0, &L::sendslink },
        { onOff ("fdrfine"),                                         0, &L::fdrfine },
        { onOff ("winrestore"),                                      0, &L::winrestore },
        { onOff ("rtacompact"),                                      0, &L::rtacompact },
        { onOff ("reccompact"),                                      0, &L::reccompact },
        { onOff ("snapcompact"),                                     0, &L::snapcompact },
        { onOff ("winontop"),                                        0, elements<&L::winontop>, 10 },
        { onOff ("autosel"),                                         0, elements<&L::autosel, 0> },
        { onOff ("confirm"),                                         0, elements<&L::confirm, 0> },
        { onOff ("autosel"),                                         0, elements<&L::autosel, 1> },
        { onOff ("confirm"),                                         0, elements<&L::confirm, 1> },
        { onOff ("autosel"),                                         0, elements<&L::autosel, 2> },
        { onOff ("confirm"),                                         0, elements<&L::confirm, 2> },
        { onOff ("updrate"),                                         0, elements<&L::updrate>, 2 },
        { onOff ("busnames"),                                        0, &L::busnames },
        { option ("invertmutes", muteLookTexts),                     0, &L::invertmutes },
        { onOff ("mousewheeloff"),                                   0, &L::mousewheeloff },
        { integer ("activedca", 0, 3),                               0, &L::activedca },
        { onOff ("newdcacolor"),                                     0, &L::newdcacolor },
    };

    /** The parameters after the window entries, each alone in a node of its own. */
    struct WrappedRow
    {
        const char* nodeName;
        // A one-element array, so each wrapped parameter passes through addParams like the other
        // tables.
        IdParamRow<Clocalprefs> param[1];
    };

    const WrappedRow trailingRows[] =
    {
        { "ipaddress",     { { text ("ipaddr", 16),       0, &L::ipaddr } } },
        { "mixername",     { { text ("ipname", 24),       0, &L::ipname } } },
        { "syncdirection", { { integer ("syncdir", 0, 1), 0, &L::syncdir } } },
        { "autosync",      { { onOff ("autosync"),        0, &L::autosync } } },
        { "autoconnect",   { { onOff ("autoconnect"),     0, &L::autoconnect } } },
    };

    using U = Cuserchannels;

    // "count" runs from 0 to all 40 slots; a "channel" value of 36 is ChannelIndex::emptySlot.
    const IdParamRow<Cuserchannels> userRows[] =
    {
        { integer ("count", 0, 40),   parentNodeId, &U::count },
        { onOff ("showmix"),          0,            &U::showmix },
        { integer ("channel", 0, 36), parentNodeId, elements<&U::channels>, Cuserchannels::slotCount },
    };

    using W = Cwindowstate;

    const IdParamRow<Cwindowstate> windowRows[] =
    {
        { onOff ("actpage"),  0, &W::actpage },
        { text ("state", 64), 0, &W::state },
    };
}

const char* windowKeyName (WindowKey key)
{
    // There is no range check: key must be one of the 16 enumerators.
    return windowKeyNames[(int) key];
}

//==============================================================================
Cuserchannels::Cuserchannels (int layer)
    : Cnode (userLayerNames[(layer == 0 || layer == 1) ? layer : 2], kindLocalPrefs, layer)
{
    addParams (*this, *this, userRows);
    // Only showmix is changed here; the other rows keep the values addParams gave them.
    showmix->setIndex (1);
}

Cwindowstate::Cwindowstate (int keyIndex, const char* windowName)
    : Cnode (windowName, kindLocalPrefs, keyIndex)
{
    addParams (*this, *this, windowRows);
    state->parse ("", 0);
}

//==============================================================================
Clocalprefs::Clocalprefs() : Cnode ("-localprefs", kindLocalPrefs, 0)
{
    // 31 parameters: "winontop" fills winontop[0..9] from one row, the autosel and confirm rows
    // alternate element by element, and "updrate" fills both elements. "guiscale" has 25001 values
    // over 0.5-3.0, which is steps of 0.0001.
    addParams (*this, *this, leadingRows);

    // Layer 2 becomes "dcaspill".
    for (int layer = 0; layer < 3; ++layer)
        userChannels[layer] = add<Cuserchannels> (layer);

    auto* windowsNode = add<Cnode> ("windows", kindLocalPrefs, windowKeyCount);

    // Entry key gets id key (0-15) and its name from windowKeyNames, so windows[key] follows
    // WindowKey order.
    for (int key = 0; key < windowKeyCount; ++key)
        windows[key] = windowsNode->add<Cwindowstate> (key, windowKeyNames[key]);

    // Each trailing row gets a node of its own with id 0, while its parameter is still stored in
    // this node's member.
    for (const auto& row : trailingRows)
        addParams (*add<Cnode> (row.nodeName, kindLocalPrefs, 0), *this, row.param);

    busnames->setIndex (1);
    sendslink->setIndex (1);
    // Set by display value, so 1.0 is the scale itself rather than an option index.
    guiscale->setDisplayValue (1.0f);
}
