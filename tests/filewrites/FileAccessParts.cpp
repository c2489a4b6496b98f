// Refused for each: fileAccess::SaveTemporary::create\( fileAccess::SaveTemporary::closeForWriting\(
//   fileAccess::SaveTemporary::~SaveTemporary\( fileAccess::setAside\( fileAccess::keepOwnerAndAccess\(
//   fileAccess::removeStaleTemporaryFilesOf\( void.keep<fileAccess::OpenedFile,.fileAccess::SaveTemporary>\(
// Not naming: temporaryFileName|ReadResult>
// The file-access library's own parts from outside it, each a write, rename or change of mode past
// its checks: declared anew here, as nothing but the symbols counts. A template of an open name
// and a refused one is refused; of two open names it passes.
#include "model/settings/FileAccess.h"
#include "model/settings/SaveSurroundings.h"

namespace fileAccess
{
    juce::File setAside (const juce::File& file);
}

template <typename Kept, typename Other>
void keep (Kept& kept, Other& other);

bool useTheLibrarysParts (const juce::File& file, fileAccess::OpenedFile& opened, fileAccess::ReadResult& read)
{
    const auto name = fileAccess::temporaryFileName (file, 1, "a");
    fileAccess::removeStaleTemporaryFilesOf (file);
    auto temporary = fileAccess::SaveTemporary::create (file, 0644);

    if (! temporary)
        return fileAccess::setAside (file) != juce::File();

    keep (opened, *temporary);
    keep (opened, read);
    struct stat replaced {};
    return fileAccess::keepOwnerAndAccess (temporary->descriptor(), name.toRawUTF8(), replaced)
        && temporary->closeForWriting();
}
