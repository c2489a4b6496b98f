/*
 * Opens a file for writing and closes it, succeeding only when both do.
 */
#include <cstdio>

bool writeFromTheMiddleOfABatch (const char* path)
{
    auto* file = std::fopen (path, "w");
    return file != nullptr && std::fclose (file) == 0;
}
