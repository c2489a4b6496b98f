// Refused for each: posix_spawn\n posix_spawnp\n posix_spawn_file_actions_addopen\n
#include <fcntl.h>
#include <spawn.h>

extern char** environ;

int spawnWithItsOutputInAFile (const char* path)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init (&actions);
    ::posix_spawn_file_actions_addopen (&actions, 1, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Copied into a writable array because posix_spawn takes its argument strings as non-const
    // char pointers.
    char echo[] = "echo";
    char* arguments[] = { echo, nullptr };
    pid_t child = 0;
    // Both spawns send descriptor 1 to path through the same actions; the sum is zero only when
    // both succeed.
    const auto result = ::posix_spawn (&child, "/bin/echo", &actions, nullptr, arguments, environ)
                        + ::posix_spawnp (&child, "echo", &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy (&actions);
    return result;
}
