// Refused for: : freopen(64)?\n
#include <cstdio>

bool redirectToAFile (const char* path)
{
    return std::freopen (path, "w", stdout) != nullptr;
}
