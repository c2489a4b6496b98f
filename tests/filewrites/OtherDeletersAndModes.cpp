// Refused for each: unlinkat\n rmdir\n fchmod\n fchmodat\n lchmod\n chown\n fchown\n lchown\n
//   fchownat\n setxattr\n lsetxattr\n fsetxattr\n removexattr\n lremovexattr\n fremovexattr\n
//   acl_set_file\n acl_set_fd\n acl_delete_def_file\n
// The rest of the C library's (and the access-list library's) ways to delete a file or a folder
// and to change who may read or write a file: each is refused by its name alone.
extern "C"
{
    void unlinkat(); void rmdir(); void fchmod(); void fchmodat(); void lchmod(); void chown(); void fchown();
    void lchown(); void fchownat(); void setxattr(); void lsetxattr(); void fsetxattr(); void removexattr();
    void lremovexattr(); void fremovexattr(); void acl_set_file(); void acl_set_fd(); void acl_delete_def_file();
}

using Function = void (*)();

extern const Function otherDeletersAndModes[] = {
    unlinkat, rmdir, fchmod, fchmodat, lchmod, chown, fchown, lchown, fchownat, setxattr, lsetxattr,
    fsetxattr, removexattr, lremovexattr, fremovexattr, acl_set_file, acl_set_fd, acl_delete_def_file
};
