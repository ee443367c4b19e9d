// Loaded with LD_PRELOAD into test_writeback: makes chosen system calls fail
// the way a failing USB stick or network share makes them fail, for the
// files whose path contains a chosen part, and can put a named pipe in a
// file's place at the very moment it is opened. Inactive until the test
// calls cfm_fault_set; every call passes through unchanged otherwise.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {

// An empty name means no fault is armed; this is the one switch that the wrappers below consult.
static char g_call[32];
// Matched as a plain substring of the path, so a directory name selects the files below it too.
static char g_part[4096];
static int g_error;
static int g_hits;

// call: "fdatasync", "fsync", "close" (fail with error), or "fifo" (the
// next open of a regular file whose path contains part finds a named pipe).
void cfm_fault_set(const char* call, int error, const char* part)
{
    // Longer text is cut to the buffer and still terminated: 31 characters for the call, 4095 for
    // the part.
    snprintf(g_call, sizeof g_call, "%s", call);
    snprintf(g_part, sizeof g_part, "%s", part);
    g_error = error;
    g_hits = 0;
}

// Only disarms: the hit count stays readable until the next cfm_fault_set resets it.
void cfm_fault_clear(void)
{
    g_call[0] = '\0';
}

// Counts failed calls and pipe swaps since the last cfm_fault_set, so a test can tell a fault that
// struck from one that was never reached.
int cfm_fault_hits(void)
{
    return g_hits;
}

// The whole name must match, so arming "fsync" leaves fdatasync alone.
static int Active(const char* call)
{
    return g_call[0] != '\0' && strcmp(g_call, call) == 0;
}

// A descriptor carries no name, so the path is taken from its link under /proc/self/fd, for
// example /proc/self/fd/7. A descriptor whose link cannot be read counts as no match, and the call
// goes on to the real function.
static int DescriptorMatches(int fd)
{
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink writes no terminating zero; the byte held back here leaves room for the one added
    // below.
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0)
        return 0;
    path[n] = '\0';
    return strstr(path, g_part) != nullptr;
}

// Sets errno as the last step before returning, so that no earlier call can overwrite the chosen
// error.
static int Fail(void)
{
    ++g_hits;
    errno = g_error;
    return -1;
}

// RTLD_NEXT finds the next definition after this library's, where a plain call by name would come
// back here without end. The pointer is looked up once and kept. On a fault the real function is
// not called at all.
int fdatasync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    if (Active("fdatasync") && DescriptorMatches(fd))
        return Fail();
    return real(fd);
}

// Works as fdatasync does, but is armed by its own name, since a program may use either to flush a
// file.
int fsync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (Active("fsync") && DescriptorMatches(fd))
        return Fail();
    return real(fd);
}

// The path has to be checked before the real close, because the link under /proc/self/fd goes away
// with the descriptor.
int close(int fd)
{
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (Active("close") && DescriptorMatches(fd)) {
        // Linux frees the descriptor even when close reports an error.
        real(fd);
        return Fail();
    }
    return real(fd);
}

// Acts only on a path that names an existing regular file. lstat does not follow links, so a
// symbolic link is left as it is, and so is a name about to be created.
static void SwapInPipe(const char* path)
{
    struct stat status;
    if (!Active("fifo") || !path || !strstr(path, g_part) || lstat(path, &status) != 0 ||
        !S_ISREG(status.st_mode))
        return;
    // Disarmed before the swap, so later opens of matching files pass through and one arming gives
    // at most one hit.
    g_call[0] = '\0'; // once
    ++g_hits;
    // The name must be free first, because mkfifo fails on one that exists.
    unlink(path);
    mkfifo(path, 0644);
}

// Defines a wrapper for an open call with a variadic mode. The mode is fetched when the creation
// flags are present, else 0 is passed on. The swap comes right before the real open, so a caller
// that has just checked the path and seen a regular file still opens a pipe.
#define CFM_OPEN(name)                                                                             \
    int name(const char* path, int flags, ...)                                                     \
    {                                                                                              \
        static int (*real)(const char*, int, ...);                                                 \
        if (!real)                                                                                 \
            real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);                        \
        mode_t mode = 0;                                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                       \
            va_list args;                                                                          \
            va_start(args, flags);                                                                 \
            mode = va_arg(args, mode_t);                                                           \
            va_end(args);                                                                          \
        }                                                                                          \
        SwapInPipe(path);                                                                          \
        return real(path, flags, mode);                                                            \
    }

// The same wrapper for calls that take a directory descriptor first; it is handed on unchanged.
#define CFM_OPENAT(name)                                                                           \
    int name(int dir, const char* path, int flags, ...)                                            \
    {                                                                                              \
        static int (*real)(int, const char*, int, ...);                                            \
        if (!real)                                                                                 \
            real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name);                   \
        mode_t mode = 0;                                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                       \
            va_list args;                                                                          \
            va_start(args, flags);                                                                 \
            mode = va_arg(args, mode_t);                                                           \
            va_end(args);                                                                          \
        }                                                                                          \
        SwapInPipe(path);                                                                          \
        return real(dir, path, flags, mode);                                                       \
    }

// The 64-bit variants are symbols of their own, and a program built for large files may call
// those, so each name gets a wrapper and its own real pointer.
CFM_OPEN(open)
CFM_OPEN(open64)
CFM_OPENAT(openat)
CFM_OPENAT(openat64)

} // extern "C"
