// Refused for each: fileAccess::SaveTemporary::create\( fileAccess::Descriptor::closeNow\(
//   fileAccess::SaveTemporary::renameOver\( fileAccess::EmptyFoldersMade::~EmptyFoldersMade\( fileAccess::walkPath\(
//   fileAccess::keepOwnerAndAccess\( fileAccess::removeStaleTemporaryFilesIn\(
//   void.keep<fileAccess::OpenedFile,.fileAccess::SaveTemporary>\(
// Not naming: temporaryFileName|ReadResult>
// The file-access library's own parts from outside it, each a write, rename or change of mode past
// its checks: declared anew here, as nothing but the symbols counts. A template of an open name
// and a refused one is refused; of two open names it passes.
#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/SaveAccess.h"
#include "model/fileaccess/SavePath.h"
#include "model/fileaccess/SaveTemporary.h"

template <typename Kept, typename Other>
void keep (Kept& kept, Other& other);

bool useTheLibrarysParts (const juce::File& file, fileAccess::OpenedFile& opened, fileAccess::ReadResult& read)
{
    const auto name = fileAccess::temporaryFileName (file, 1, "a");
    const fileAccess::KernelView view;
    const auto walked = fileAccess::walkPath (name.toStdString(), view, fileAccess::MissingFolders::made);

    if (! walked)
        return false;

    fileAccess::removeStaleTemporaryFilesIn (walked->folder.fd, walked->name);
    auto temporary = fileAccess::SaveTemporary::create (walked->folder.fd, walked->name, 0644);

    if (! temporary)
        return false;

    keep (opened, *temporary);
    keep (opened, read);
    struct stat replaced {};
    const fileAccess::AttributeSource source { "/proc/self/fd/0", {} };
    return fileAccess::keepOwnerAndAccess (temporary->descriptor(), source, replaced, view.unseen)
        && temporary->closeForWriting() && temporary->renameOver (walked->name);
}
