// Platform layer, POSIX side (the native Linux build of the engine core).
#include "Platform/Platform.h"
#include "Platform/PlatformBox.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

// --- Console, debugger, message boxes --------------------------------------

int plat_has_stdout()
{
    return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

void plat_yield() { sched_yield(); }

void plat_sleep(unsigned ms)
{
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (long)(ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {}
}

void plat_debugger_output(const char *) {}

void plat_debug_break() { raise(SIGTRAP); }

unsigned plat_tick_count()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (unsigned)((unsigned long long)ts.tv_sec * 1000u + (unsigned long long)ts.tv_nsec / 1000000u);
}

// The kernel's thread id: async-signal-safe, and what debuggers show.
unsigned plat_thread_id() { return (unsigned)syscall(SYS_gettid); }

void plat_set_box_owner(void *window) { (void)window; }

int plat_message_box(const char *text, const char *caption, unsigned type)
{
    fprintf(stderr, "%s\n%s\n", caption ? caption : "", text ? text : "");
    fflush(stderr);
    switch (type & 0x0Fu) {
    case MB_OK: return IDOK;
    case 0x01u: return IDCANCEL;   // MB_OKCANCEL
    default:    return IDNO;
    }
}

// --- Files and paths ---------------------------------------------------------

int plat_delete_file(const char *name)
{
    return name && unlink(name) == 0;
}

FILE *plat_fopen(const char *name, const char *mode)
{
    return name && mode ? fopen(name, mode) : nullptr;
}

int plat_full_path(const char *name, char *out, int outsize)
{
    if (!name || !*name || !out || outsize <= 0) return 0;

    // Start from the current folder (or the root for absolute names), then
    // apply the name's components one by one, textually.
    char cwd[4096];
    size_t len;
    char path[8192];
    if (name[0] == '/') {
        path[0] = '\0';
        len = 0;
    } else {
        if (!getcwd(cwd, sizeof cwd)) return 0;
        len = strlen(cwd);
        if (len >= sizeof path) return 0;
        memcpy(path, cwd, len + 1);
        if (len == 1) len = 0, path[0] = '\0';   // cwd is "/"
    }

    const char *p = name;
    while (*p) {
        while (*p == '/') p++;
        if (!*p) break;
        const char *end = p;
        while (*end && *end != '/') end++;
        size_t n = (size_t)(end - p);
        if (n == 1 && p[0] == '.') {
            // stays
        } else if (n == 2 && p[0] == '.' && p[1] == '.') {
            while (len > 0 && path[len - 1] != '/') len--;
            if (len > 0) len--;                   // the slash itself
            path[len] = '\0';
        } else {
            if (len + 1 + n >= sizeof path) return 0;
            path[len++] = '/';
            memcpy(path + len, p, n);
            len += n;
            path[len] = '\0';
        }
        p = end;
    }
    if (len == 0) {
        path[0] = '/';
        path[1] = '\0';
        len = 1;
    } else if (name[strlen(name) - 1] == '/') {
        if (len + 1 >= sizeof path) return 0;
        path[len++] = '/';
        path[len] = '\0';
    }
    if ((int)len >= outsize) return 0;
    memcpy(out, path, len + 1);
    return (int)len;
}

// --- Memory --------------------------------------------------------------------

size_t plat_block_size(void *block)
{
    return block ? malloc_usable_size(block) : 0;
}

// Memory the process knows it may read and write without asking the kernel:
// the runtime's main heap, the data segment's break area from its start up
// to the current break. The kernel maps that range readable and writable as
// one mapping and the runtime only moves its end (sbrk, which reads the
// break the runtime keeps, without a system call once it is known). Its
// start is read once from /proc/self/maps: the start of the readable and
// writable mapping that holds the last byte below the break. Without it (no
// /proc, an empty heap, or a runtime that takes no memory from the break, as
// under the sanitizers) every question goes to the probes below. A block
// released and given back to the kernel by lowering the break lies above the
// new break, so it is probed again.
static const char *s_heapstart = nullptr;
static int s_heapknown = 0;   // 1 once /proc/self/maps was read

static __attribute__((noinline)) const char *heap_find_start()
{
    const char *start = nullptr;
    const uintptr_t brk = reinterpret_cast<uintptr_t>(sbrk(0));
    FILE *maps = brk != (uintptr_t)-1 ? fopen("/proc/self/maps", "r") : nullptr;
    if (maps) {
        char line[512];
        int linestart = 1;   // a long line comes in pieces; only a line's first piece is looked at
        while (fgets(line, sizeof line, maps)) {
            const int first_piece = linestart;
            linestart = strchr(line, '\n') != nullptr;
            unsigned long long from = 0, to = 0;
            char perms[5] = "";
            if (!first_piece || sscanf(line, "%llx-%llx %4s", &from, &to, perms) != 3) continue;
            if (from < brk && brk - 1 < to) {
                if (perms[0] == 'r' && perms[1] == 'w') start = reinterpret_cast<const char *>((uintptr_t)from);
                break;
            }
        }
        fclose(maps);
    }
    s_heapstart = start;
    s_heapknown = 1;
    return start;
}

static inline const char *heap_start() { return s_heapknown ? s_heapstart : heap_find_start(); }

// 1 when all `size` bytes at p lie in the heap's break area.
static int in_heap(const void *p, size_t size)
{
    const char *start = heap_start();
    if (!start) return 0;
    const char *c = static_cast<const char *>(p);
    const char *end = static_cast<const char *>(sbrk(0));
    if (end == reinterpret_cast<const char *>(-1)) return 0;
    return c >= start && c < end && size <= (size_t)(end - c);
}

// The probes pass the bytes through a pipe with raw system calls: the kernel
// answers EFAULT for memory the process cannot access, without a fault. Raw
// calls keep sanitizer interceptors from inspecting the bytes themselves.
static int s_probe[2] = {-1, -1};

static int probe_open()
{
    if (s_probe[0] >= 0) return 1;
    int fds[2];
    if (pipe(fds) != 0) return 0;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    s_probe[0] = fds[0];
    s_probe[1] = fds[1];
    return 1;
}

static void probe_drain()
{
    char buf[512];
    while (syscall(SYS_read, s_probe[0], buf, sizeof buf) > 0) {}
}

// Reads `size` bytes of p into the pipe; when `writeback`, reads them back
// from the pipe into p, which writes every byte with its own value.
static int probe(const void *p, size_t size, int writeback)
{
    if (!p) return 0;
    if (size == 0) return 1;
    if (!probe_open()) return 0;
    const char *c = static_cast<const char *>(p);
    while (size > 0) {
        size_t n = size < 4096 ? size : 4096;
        long w = syscall(SYS_write, s_probe[1], c, n);
        if (w <= 0) { probe_drain(); return 0; }
        if (writeback) {
            long r = syscall(SYS_read, s_probe[0], const_cast<char *>(c), (size_t)w);
            if (r != w) { probe_drain(); return 0; }
        } else {
            probe_drain();
        }
        c += w;
        size -= (size_t)w;
    }
    return 1;
}

int plat_can_read(const void *p, size_t size) { return (p && in_heap(p, size)) || probe(p, size, 0); }
int plat_can_write(void *p, size_t size) { return (p && in_heap(p, size)) || probe(p, size, 1); }

// --- Process ----------------------------------------------------------------------

void plat_exit_process(int code)
{
    fflush(nullptr);
    _exit(code);
}
