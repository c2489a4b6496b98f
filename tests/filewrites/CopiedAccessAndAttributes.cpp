// Refused for each: perm_copy_fd\n perm_copy_file\n attr_copy_fd\n attr_copy_file\n attr_set\n
//   attr_setf\n attr_remove\n attr_removef\n
// The access-list and attribute libraries' helpers that copy a file's mode, access list or
// attributes onto another file, or set and remove one attribute: each changes who may use a file
// or what it holds, and is refused by its name alone.
extern "C"
{
    void perm_copy_fd(); void perm_copy_file(); void attr_copy_fd(); void attr_copy_file(); void attr_set();
    void attr_setf(); void attr_remove(); void attr_removef();
}

using Function = void (*)();

extern const Function copiedAccessAndAttributes[] = {
    perm_copy_fd, perm_copy_file, attr_copy_fd, attr_copy_file, attr_set, attr_setf, attr_remove, attr_removef
};
