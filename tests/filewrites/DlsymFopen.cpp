// Refused for: : dlsym\n
#include <cstdio>
#include <dlfcn.h>

// Finds fopen by name at run time and opens path for writing; true only when both opening and
// closing succeed.
bool writeThroughAFunctionFoundByName (const char* path)
{
    using Open = std::FILE* (*) (const char*, const char*);
    auto open = reinterpret_cast<Open> (::dlsym (RTLD_DEFAULT, "fopen"));
    auto* file = open != nullptr ? open (path, "w") : nullptr;
    return file != nullptr && std::fclose (file) == 0;
}
