#include <fcntl.h>
#include <unistd.h>

// Defined on the link line only, as the open that the exempt library calls.
extern "C" int myopen (const char* path, int flags, ...);

bool writeFromALaterLibrary (const char* path)
{
    const auto descriptor = myopen (path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return descriptor >= 0 && ::close (descriptor) == 0;
}
