/*
 * Gives the one definition of the static connected flag that LinkState declares.
 */
#include "LinkState.h"

// Starts false, so the model keeps its offline behaviour until the flag is set.
std::atomic<bool> osc::LinkState::connected { false };
