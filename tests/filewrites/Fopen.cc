// Refused for: : fopen(64)?\n
#include <cstdio>

// Opening with "w" creates or empties path, then the file is closed again.
bool writeFromACcFile (const char* path)
{
    auto* file = std::fopen (path, "w");
    return file != nullptr && std::fclose (file) == 0;
}
