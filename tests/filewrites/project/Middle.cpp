// Saves by first creating the file exclusively, then writing it through the later library.
bool writeFromALaterLibrary (const char* path);
int openForTheCheckedWrite (const char* path);

bool save (const char* path)
{
    return openForTheCheckedWrite (path) >= 0 && writeFromALaterLibrary (path);
}
