// Refused for: : execl\n
#include <unistd.h>

// Replaces this process with a shell; returns -1 only if execl fails.
int writeThroughAnotherProgram()
{
    return ::execl ("/bin/sh", "sh", "-c", "echo x > written.txt", static_cast<char*> (nullptr));
}
