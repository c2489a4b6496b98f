#include "TreeText.h"

// Placeholder until the TreeText reader and writer land.
bool applyTextJobLine (TextJob&) { return false; }
