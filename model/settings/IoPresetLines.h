#pragma once

#include "model/queue/FileLines.h"
#include "model/queue/TreeText.h"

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

/** The section a node of a mixer tree belongs to, or count for none: an output of
    "routing/<group>" and its parameters by their group, a strip's "insrc" (input) and "rtnsrc"
    (USB returns). */
IoPresetSections::Section ioPresetSectionOf (const Cnode& node);

/** The line filter of a routing-scene load. It decides by the node the reader reaches, never by
    how the line spells its path: reached is what findTextLineTarget found for line (from the
    load's base and the reader's current node), line the text it was found in (length
    characters, need not be terminated; the values begin at reached.valuesAt). Returns true when
    the line may be applied as it is: it reaches a node of a section taken. A strip's whole config
    node with values is never passed: its input and return sources are copied onto the strip here
    (as local changes) for the sections taken, and the rest of it is ignored. */
bool acceptIoPresetLine (const IoPresetSections& sections, const char* line, int32_t length, const TextLineTarget& reached);

/** The lines of a routing scene that a load applies from base: those that safeLines lets
    through and acceptIoPresetLine accepts (whole config lines give their sources on the way). */
LoadedText ioPresetLines (Cnode& base, const IoPresetSections& sections, const char* text, int32_t length);
