// Refused for: : __open64\n
extern "C" int __open64 (const char* path, int flags, ...);

// Returns the descriptor __open64 gives, or its failure value, unchanged.
int openByTheLibrarysOwnLargeFileName (const char* path)
{
    return __open64 (path, 01101, 0644);
}
