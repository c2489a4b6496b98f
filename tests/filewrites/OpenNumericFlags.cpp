// Refused for: : open(64)?\n
#include <fcntl.h>

int openWithNumericFlags (const char* path)
{
    return ::open (path, 01101, 0644);
}
