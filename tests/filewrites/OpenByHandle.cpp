// Refused for: : open_by_handle_at\n
#include <fcntl.h>

int openByAHandle (int folder, struct file_handle* handle)
{
    // The descriptor given locates the mount; the file opens write-only.
    return ::open_by_handle_at (folder, handle, O_WRONLY);
}
