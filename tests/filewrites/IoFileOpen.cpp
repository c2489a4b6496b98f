// Refused for: : _IO_file_open\n
#include <cstdio>

extern "C" std::FILE* _IO_file_open (std::FILE* stream, const char* path, int flags, int mode, int access, int is32);

std::FILE* reopenUnderTheStream (std::FILE* stream, const char* path)
{
    // Passes the given stream and path straight through and returns whatever stream pointer the
    // call gives back.
    return _IO_file_open (stream, path, 01101, 0644, 2, 0);
}
