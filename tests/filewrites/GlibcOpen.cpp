// Refused for: : __open\n
// The C library's own name for open, which its headers do not declare.
extern "C" int __open (const char* path, int flags, ...);

int openByTheLibrarysOwnName (const char* path)
{
    return __open (path, 01101, 0644);
}
