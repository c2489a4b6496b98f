#include "OscForms.h"

// Placeholder until the OSC forms land.
bool applyOscPacket (Cnode&, const char*, int32_t) { return false; }
int32_t Cparam::buildOscMessage (char*, int32_t) const { return 0; }
