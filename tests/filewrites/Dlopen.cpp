// Refused for: : dlopen\n
#include <dlfcn.h>

void* loadTheCLibrary()
{
    return ::dlopen ("libc.so.6", RTLD_NOW);
}
