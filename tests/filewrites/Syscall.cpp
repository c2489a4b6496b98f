// Refused for: : syscall\n
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

long openThroughTheRawSystemCall (const char* path)
{
    // Goes straight to the kernel's openat by number, bypassing the C library's wrappers.
    return ::syscall (SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
}
