#pragma once

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"

/** Sets the link's connected flag for a scope and puts the earlier value back. */
struct ConnectedScope
{
    explicit ConnectedScope (bool connected = true) : saved (osc::LinkState::connected.load()) { osc::LinkState::connected = connected; }
    ~ConnectedScope() { osc::LinkState::connected = saved; }
    bool saved;
};

/** Sets the current model class for a scope and puts the earlier one back. */
struct ModelClassScope
{
    explicit ModelClassScope (int modelClass) : saved (currentModelClass.load()) { currentModelClass = modelClass; }
    ~ModelClassScope() { currentModelClass = saved; }
    int saved;
};
