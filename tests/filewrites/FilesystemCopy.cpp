// Refused for: std::filesystem::copy_file\(
#include <filesystem>

// Replaces any existing file at to with a copy of from; errors throw instead of returning false.
bool copyWithTheStandardLibrary (const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::filesystem::copy_file (from, to, std::filesystem::copy_options::overwrite_existing);
}
