/*
 * Creates a file for writing, failing if it already exists, and returns its descriptor.
 */
#include <fcntl.h>

int openForTheCheckedWrite (const char* path)
{
    return ::open (path, O_WRONLY | O_CREAT | O_EXCL, 0666);
}
