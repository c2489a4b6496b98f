// Refused for: : shm_open\n
#include <fcntl.h>
#include <sys/mman.h>

int createASharedMemoryFile()
{
    return ::shm_open ("/written", O_RDWR | O_CREAT, 0644);
}
