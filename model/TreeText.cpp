#include "TreeText.h"

// Placeholder until the TreeText reader and writer land.
bool applyTextJobLine (TextJob&) { return false; }
bool Cnode::applyText (Cnode*, const char*, int32_t) { return false; }
