// Refused for: std::basic_filebuf<
#include <fstream>

// True when path opened for output and 'x' was accepted into the buffer.
bool writeThroughAFilebuf (const char* path)
{
    std::filebuf buffer;
    return buffer.open (path, std::ios::out) != nullptr && buffer.sputc ('x') == 'x';
}
