#pragma once

#include <cstdint>

class Cnode;

/** The sections of a routing scene that a load takes, in the order of the routing pages'
    "recalscope" flags: input sources, USB return sources, USB sends, monitor-network outputs,
    aux outputs, main outputs. */
struct IoPresetSections
{
    enum Section { input, usbReturns, usbSends, braidlink, auxOut, mainOut, count };

    bool taken[count] = {};

    /** The sections ticked in the local tree's routing node (none before the tree exists). */
    static IoPresetSections fromLocalTree();
};

/** The line filter of a routing-scene load. line is one TreeText line without its leading '/'
    and ends after length characters (it need not be terminated). Returns true when the line may
    be applied as it is. A whole strip config line is never passed: its input and return sources
    are copied onto the strip here (as local changes) for the sections taken, and the rest of it
    is ignored. A line whose node is not in root, or that mayApplyFileLine refuses from root,
    is rejected. */
bool acceptIoPresetLine (Cnode& root, const IoPresetSections& sections, const char* line, int32_t length);

/** The same on the mixer tree with the sections ticked in the local tree. */
bool acceptIoPresetLine (const char* line, int32_t length);
