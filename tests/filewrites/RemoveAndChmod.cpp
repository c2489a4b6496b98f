// Refused for each: remove\n unlink\n chmod\n
// Deleting a file, or opening it to everybody, through the C library as a program would.
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int deleteOrOpenToAll (const char* path, const char* other)
{
    return std::remove (path) + ::unlink (other) + ::chmod (other, 0777);
}
