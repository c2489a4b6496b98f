// Refused for each: __libc_system\n _IO_popen\n _IO_proc_open\n rexec\n rexec_af\n rcmd\n rcmd_af\n
//   dlinfo\n dladdr\n dladdr1\n dl_iterate_phdr\n _dl_find_object\n _dl_find_dso_for_object\n _r_debug\n
//   _rtld_global\n _rtld_global_ro\n
// The rest of the C library's ways to run a program (here or on another host), and what finds a
// function by name or walks the loaded libraries' own tables to do so.
extern "C"
{
    void __libc_system(); void _IO_popen(); void _IO_proc_open(); void rexec(); void rexec_af(); void rcmd();
    void rcmd_af(); void dlinfo(); void dladdr(); void dladdr1(); void dl_iterate_phdr(); void _dl_find_object();
    void _dl_find_dso_for_object();
    extern char _r_debug, _rtld_global, _rtld_global_ro;
}

using Function = void (*)();

extern const Function otherRuns[] = {
    __libc_system, _IO_popen, _IO_proc_open, rexec, rexec_af, rcmd, rcmd_af, dlinfo, dladdr, dladdr1,
    dl_iterate_phdr, _dl_find_object, _dl_find_dso_for_object
};

extern const void* const loaderTables[] = { &_r_debug, &_rtld_global, &_rtld_global_ro };
