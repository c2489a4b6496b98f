// Refused for: : dlmopen\n
#include <dlfcn.h>

void* loadTheCLibraryInANewNamespace()
{
    return ::dlmopen (LM_ID_NEWLM, "libc.so.6", RTLD_NOW);
}
