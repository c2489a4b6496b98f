// Refused for: std::basic_ofstream<
#include <fstream>

bool writeFromANewFolder (const char* path)
{
    std::ofstream out (path);
    out << "x";
    // True when opening the file and writing the character both succeeded.
    return out.good();
}
