// Passes: the file-access library's open names (its reads, the checked write, the sweep of a killed
// save's temporaries, the folder it removes again, the setting aside of a file that cannot be read)
// are the program's.
#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/ScratchFolder.h"

template <typename Kept, typename Other>
void keep (Kept& kept, Other& other);

bool useTheOpenNames (const juce::File& file)
{
    auto read = fileAccess::readRegularFile (file, fileAccess::textFileSizeLimit);
    auto opened = fileAccess::openRegularFile (file, fileAccess::textFileSizeLimit);
    char bytes[16];
    keep (opened, read);
    fileAccess::removeStaleTemporaryFiles (file);
    const fileAccess::ScratchFolder folder (file.getParentDirectory(), "scenes");
    return opened.read (bytes, sizeof (bytes)) > 0 && read.outcome == fileAccess::ReadOutcome::read
        && fileAccess::temporaryFileName (file, 1, "a").isNotEmpty()
        && fileAccess::replaceFile (folder.getFile().getChildFile ("a"), bytes, sizeof (bytes))
        && fileAccess::setAside (file) != juce::File();
}
