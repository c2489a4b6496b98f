#pragma once

#include <string>

/** Why no window can be shown on the display named (the DISPLAY environment variable's value,
    empty when it is not set), or an empty text when the display answers. Tried before the
    framework starts, since the framework cannot run without one. */
std::string findDisplayProblem (const std::string& displayName);
