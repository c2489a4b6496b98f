// Refused for: : fdopen\n
#include <cstdio>

std::FILE* streamOnADescriptor (int fd)
{
    return ::fdopen (fd, "w");
}
