// Refused for: : wordexp\n
#include <wordexp.h>

int expandWithACommandInIt()
{
    wordexp_t words;
    // Flags of 0 leave command substitution on, so the embedded command runs.
    const auto result = ::wordexp ("$(echo x > written.txt)", &words, 0);
    ::wordfree (&words);
    return result;
}
