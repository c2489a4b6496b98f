// Refused for each: open64\n openat\n openat64\n __open_2\n __open64_2\n __openat_2\n __openat64_2\n
//   __open_nocancel\n __open64_nocancel\n creat64\n fopen64\n freopen64\n _IO_file_fopen\n _IO_fdopen\n
//   _IO_file_attach\n setmntent\n __setmntent\n tmpfile\n tmpfile64\n mkstemp\n mkstemp64\n mkstemps\n
//   mkstemps64\n mkostemp\n mkostemp64\n mkostemps\n mkostemps64\n rename\n renameat\n renameat2\n
//   truncate\n truncate64\n link\n linkat\n symlink\n symlinkat\n mkfifo\n mkfifoat\n mknod\n mknodat\n
//   __xmknod\n __xmknodat\n sem_open\n mq_open\n __mq_open_2\n utmpname\n utmpxname\n pututline\n
//   pututxline\n updwtmp\n updwtmpx\n logwtmp\n login\n logout\n mtrace\n acct\n lckpwdf\n __real_fopen\n
// The rest of the C library's functions that open a file that could be written, create one or name
// one anew, and the real fopen behind a linker's --wrap: each is refused by its name alone.
extern "C"
{
    void open64(); void openat(); void openat64(); void __open_2(); void __open64_2(); void __openat_2();
    void __openat64_2(); void __open_nocancel(); void __open64_nocancel(); void creat64(); void fopen64();
    void freopen64(); void _IO_file_fopen(); void _IO_fdopen(); void _IO_file_attach(); void setmntent();
    void __setmntent(); void tmpfile(); void tmpfile64(); void mkstemp(); void mkstemp64(); void mkstemps();
    void mkstemps64(); void mkostemp(); void mkostemp64(); void mkostemps(); void mkostemps64(); void rename();
    void renameat(); void renameat2(); void truncate(); void truncate64(); void link(); void linkat();
    void symlink(); void symlinkat(); void mkfifo(); void mkfifoat(); void mknod(); void mknodat();
    void __xmknod(); void __xmknodat(); void sem_open(); void mq_open(); void __mq_open_2(); void utmpname();
    void utmpxname(); void pututline(); void pututxline(); void updwtmp(); void updwtmpx(); void logwtmp();
    void login(); void logout(); void mtrace(); void acct(); void lckpwdf(); void __real_fopen();
}

using Function = void (*)();

extern const Function otherOpeners[] = {
    open64, openat, openat64, __open_2, __open64_2, __openat_2, __openat64_2, __open_nocancel,
    __open64_nocancel, creat64, fopen64, freopen64, _IO_file_fopen, _IO_fdopen, _IO_file_attach, setmntent,
    __setmntent, tmpfile, tmpfile64, mkstemp, mkstemp64, mkstemps, mkstemps64, mkostemp, mkostemp64,
    mkostemps, mkostemps64, rename, renameat, renameat2, truncate, truncate64, link, linkat, symlink,
    symlinkat, mkfifo, mkfifoat, mknod, mknodat, __xmknod, __xmknodat, sem_open, mq_open, __mq_open_2,
    utmpname, utmpxname, pututline, pututxline, updwtmp, updwtmpx, logwtmp, login, logout, mtrace, acct,
    lckpwdf, __real_fopen
};
