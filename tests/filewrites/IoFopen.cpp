// Refused for: : _IO_fopen\n
#include <cstdio>

extern "C" std::FILE* _IO_fopen (const char* path, const char* mode);

bool writeThroughTheOldStdioName (const char* path)
{
    auto* file = _IO_fopen (path, "w");
    // Succeeds only when the file opened and closing it also reported no error.
    return file != nullptr && std::fclose (file) == 0;
}
