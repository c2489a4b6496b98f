// Refused for: : system\n
#include <cstdlib>

int writeThroughAShell()
{
    return std::system ("echo x > written.txt");
}
