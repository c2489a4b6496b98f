// Refused for: : creat(64)?\n
#include <fcntl.h>

int createWithCreat (const char* path)
{
    return ::creat (path, 0644);
}
