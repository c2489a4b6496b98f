// Refused for: : popen\n
#include <cstdio>

bool writeThroughAPipedShell()
{
    auto* shell = ::popen ("cat > written.txt", "w");
    // Passes only when the write succeeds and the shell exits with status 0.
    return shell != nullptr && std::fputs ("x", shell) >= 0 && ::pclose (shell) == 0;
}
