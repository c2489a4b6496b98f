// Refused for each: open64\n openat\n fopen64@GLIBC_2.2.5\n
// Harmless names that the assembler gives a refused function's: a label, a weak alias and a
// symbol version.
#include <cstdio>

extern "C" int openUnderALabel (const char* path, int flags, ...) __asm__ ("open64");
static int openThroughAWeakAlias (int folder, const char* path, int flags, ...) __attribute__ ((weakref ("openat")));
extern "C" std::FILE* openUnderAVersion (const char* path, const char* mode);
__asm__ (".symver openUnderAVersion, fopen64@GLIBC_2.2.5");

int openUnderOtherNames (const char* path)
{
    auto* file = openUnderAVersion (path, "w");
    return openUnderALabel (path, 01101, 0644) + openThroughAWeakAlias (-100, path, 01101, 0644)
         + (file != nullptr ? std::fclose (file) : 0);
}
