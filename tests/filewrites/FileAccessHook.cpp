// Refused for each: fileAccess::systemCalls\(\)\n fileAccess::realSystemCalls\(\)\n
// Not naming: replaceFile
// The file-access library's test hook used from outside it: a write replaced by one that
// succeeds without writing makes the one checked write an unchecked one, and the real rename
// renames a file past it. The checked write itself is open to all.
#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/FileSystemCalls.h"

#include <fcntl.h>

namespace
{
    ssize_t writeNothing (int, const void*, size_t size)
    {
        return (ssize_t) size;
    }
}

bool saveUnchecked (const juce::File& file)
{
    fileAccess::systemCalls().write = writeNothing;
    return fileAccess::replaceFile (file, "x", 1);
}

int renamePastTheLibrary (const char* from, const char* to)
{
    return fileAccess::realSystemCalls().renameAt (AT_FDCWD, from, AT_FDCWD, to, 0);
}
