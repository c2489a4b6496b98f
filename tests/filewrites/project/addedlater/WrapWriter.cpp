#include <cstdio>

// The name a linker's --wrap=fopen gives the real fopen.
extern "C" std::FILE* __real_fopen (const char* path, const char* mode);

bool writeFromALaterLibrary (const char* path)
{
    auto* file = __real_fopen (path, "w");
    return file != nullptr && std::fclose (file) == 0;
}
