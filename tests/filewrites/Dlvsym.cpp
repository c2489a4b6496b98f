// Refused for: : dlvsym\n
#include <dlfcn.h>

void* findAVersionedFunction()
{
    return ::dlvsym (RTLD_DEFAULT, "fopen", "GLIBC_2.2.5");
}
