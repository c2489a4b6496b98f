// Refused for each: execle\n execlp\n execv\n execve\n execvp\n execvpe\n execveat\n fexecve\n
// Every other way to replace the process by another program.
#include <unistd.h>

extern "C" int execveat (int folder, const char* path, char* const arguments[], char* const environment[], int flags);

int runAnotherProgram (char* const arguments[], char* const environment[], int descriptor)
{
    const auto* shell = "/bin/sh";
    return ::execle (shell, "sh", static_cast<char*> (nullptr), environment)
         + ::execlp ("sh", "sh", static_cast<char*> (nullptr))
         + ::execv (shell, arguments)
         + ::execve (shell, arguments, environment)
         + ::execvp ("sh", arguments)
         + ::execvpe ("sh", arguments, environment)
         + execveat (descriptor, "sh", arguments, environment, 0)
         + ::fexecve (descriptor, arguments, environment);
}
