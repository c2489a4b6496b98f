// Refused for each: std::filesystem::rename\( std::filesystem::resize_file\( std::filesystem::remove\(
//   std::filesystem::remove_all\( std::filesystem::permissions\(
//   std::experimental::filesystem::v1::copy_file\( std::experimental::filesystem::v1::rename\(
//   std::experimental::filesystem::v1::resize_file\( std::experimental::filesystem::v1::remove\(
//   std::experimental::filesystem::v1::remove_all\( std::experimental::filesystem::v1::permissions\(
// The standard library's file system renames, cuts, deletes and opens files to others, and so
// does its older one, whose names carry an inline namespace of their own.
#include <experimental/filesystem>
#include <filesystem>

void changeWithTheStandardLibrary (const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::rename (from, to);
    fs::resize_file (to, 0);
    fs::permissions (to, fs::perms::all);
    fs::remove (to);
    fs::remove_all (from);
}

void changeWithTheOlderOne (const std::experimental::filesystem::path& from, const std::experimental::filesystem::path& to)
{
    namespace fs = std::experimental::filesystem;
    fs::copy_file (from, to);
    fs::rename (from, to);
    fs::resize_file (to, 0);
    fs::permissions (to, fs::perms::all);
    fs::remove (to);
    fs::remove_all (from);
}
