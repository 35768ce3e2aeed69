// Platform layer, POSIX side: processor faults, reported as PlatFault.
//
// The synchronous signals of a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP) are caught and translated into the Windows exception codes that
// the guard reports. The handler runs on an alternate signal stack prepared
// for the thread that installs it (the program entry's thread), so it still
// runs when that thread's stack is exhausted; a SIGSEGV there that hits the
// guard region below the stack is reported as a stack overflow (0xC00000FD),
// the way Windows reports it. Other threads have no alternate stack: their
// faults are reported on their own stacks, and a stack overflow on one of
// them ends the process without a report.
//
// One fault is reported at a time: a fault on the reporting thread ends the
// process at once (the report itself broke); a fault on another thread waits
// for the report, which ends the process.
#include "Platform/Platform.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

static PlatFaultHandler s_handler = nullptr;
static const int s_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
static const int s_nsignals = (int)(sizeof s_signals / sizeof s_signals[0]);
static struct sigaction s_oldaction[sizeof s_signals / sizeof s_signals[0]];
static int s_installed = 0;
static void *s_altstack = nullptr;
static const size_t s_altsize = 1u << 20;   // sanitized code needs room

// The installing thread's stack: the thread, the lowest usable address and
// the size of the guard region below it. glibc reports no guard for the main
// thread, whose guard is the kernel's gap below the stack; a page of it
// stands for the whole.
static unsigned  s_stackthread = 0;
static uintptr_t s_stacklo = 0;
static uintptr_t s_stackguard = 0;

static std::atomic<unsigned> s_reporting{0};   // the thread making the report; 0 for none

static void stack_remember()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    void *addr = nullptr;
    size_t size = 0, guard = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0 && pthread_attr_getguardsize(&attr, &guard) == 0) {
        const size_t page = (size_t)sysconf(_SC_PAGESIZE);
        s_stackthread = plat_thread_id();
        s_stacklo = reinterpret_cast<uintptr_t>(addr);
        s_stackguard = guard > page ? guard : page;
    }
    pthread_attr_destroy(&attr);
}

static void altstack_prepare()
{
    if (!s_altstack) s_altstack = malloc(s_altsize);
    if (!s_altstack) return;
    stack_t ss;
    memset(&ss, 0, sizeof ss);
    ss.ss_sp = s_altstack;
    ss.ss_size = s_altsize;
    sigaltstack(&ss, nullptr);
}

static void *fault_ip(void *uctx)
{
#if defined(__x86_64__)
    return (void *)((ucontext_t *)uctx)->uc_mcontext.gregs[REG_RIP];
#elif defined(__i386__)
    return (void *)((ucontext_t *)uctx)->uc_mcontext.gregs[REG_EIP];
#else
    (void)uctx;
    return nullptr;
#endif
}

static uintptr_t fault_sp(void *uctx)
{
#if defined(__x86_64__)
    return (uintptr_t)((ucontext_t *)uctx)->uc_mcontext.gregs[REG_RSP];
#elif defined(__i386__)
    return (uintptr_t)((ucontext_t *)uctx)->uc_mcontext.gregs[REG_ESP];
#else
    (void)uctx;
    return 0;
#endif
}

static unsigned fault_is_write(void *uctx)
{
#if defined(__x86_64__) || defined(__i386__)
    // The page-fault error code: bit 1 set for a write access.
    return (((ucontext_t *)uctx)->uc_mcontext.gregs[REG_ERR] & 2) ? 1u : 0u;
#else
    (void)uctx;
    return 0;
#endif
}

// A SIGSEGV on the installing thread is a stack overflow when the access
// lies below the stack and within its guard region, or next to a stack
// pointer that has itself left the stack (a frame larger than the guard).
static int fault_is_overflow(const siginfo_t *si, void *uctx)
{
    if (!s_stacklo || plat_thread_id() != s_stackthread) return 0;
    const uintptr_t addr = reinterpret_cast<uintptr_t>(si->si_addr);
    if (addr >= s_stacklo) return 0;
    if (addr >= s_stacklo - s_stackguard) return 1;
    const uintptr_t sp = fault_sp(uctx);
    return sp != 0 && sp < s_stacklo && addr + s_stackguard >= sp;
}

static unsigned fpe_code(int si_code)
{
    switch (si_code) {
    case FPE_INTDIV: return 0xC0000094u;
    case FPE_INTOVF: return 0xC0000095u;
    case FPE_FLTDIV: return 0xC000008Eu;
    case FPE_FLTOVF: return 0xC0000091u;
    case FPE_FLTUND: return 0xC0000093u;
    case FPE_FLTRES: return 0xC000008Fu;
    case FPE_FLTINV: return 0xC0000090u;
    case FPE_FLTSUB: return 0xC000008Cu;   // array bounds exceeded
    default:         return 0xC0000090u;
    }
}

static PlatFault fault_translate(int sig, siginfo_t *si, void *uctx)
{
    PlatFault fault;
    fault.code = 0;
    fault.address = fault_ip(uctx);
    fault.access = 0;
    fault.data = nullptr;
    fault.thread = plat_thread_id();
    switch (sig) {
    case SIGSEGV:
    case SIGBUS:
        if (sig == SIGSEGV && fault_is_overflow(si, uctx)) {
            fault.code = 0xC00000FDu;
            break;
        }
        fault.code = 0xC0000005u;
        fault.access = fault_is_write(uctx);
        fault.data = si->si_addr;
        break;
    case SIGFPE:
        fault.code = fpe_code(si->si_code);
        if (!fault.address) fault.address = si->si_addr;
        break;
    case SIGILL:
        fault.code = (si->si_code == ILL_PRVOPC || si->si_code == ILL_PRVREG) ? 0xC0000096u : 0xC000001Du;
        if (!fault.address) fault.address = si->si_addr;
        break;
    case SIGTRAP:
        fault.code = 0x80000003u;
        break;
    }
    return fault;
}

// Returns only on the one thread that makes the report.
static void fault_claim(int sig)
{
    const unsigned self = plat_thread_id();
    unsigned none = 0;
    if (s_reporting.compare_exchange_strong(none, self)) return;
    if (none == self) _exit(128 + sig);
    for (;;) pause();
}

static void fault_signal(int sig, siginfo_t *si, void *uctx)
{
    fault_claim(sig);
    const PlatFault fault = fault_translate(sig, si, uctx);
    PlatFaultHandler handler = s_handler;
    if (handler) handler(fault);   // does not return

    // No handler (or it came back): let the signal take its default course.
    s_reporting = 0;
    signal(sig, SIG_DFL);
    raise(sig);
}

PlatFaultHandler plat_fault_install(PlatFaultHandler handler)
{
    PlatFaultHandler previous = s_handler;
    s_handler = handler;
    if (handler && !s_installed) {
        altstack_prepare();
        stack_remember();
        struct sigaction sa;
        memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = fault_signal;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        for (int i = 0; i < s_nsignals; i++) sigaction(s_signals[i], &sa, &s_oldaction[i]);
        s_installed = 1;
    } else if (!handler && s_installed) {
        for (int i = 0; i < s_nsignals; i++) sigaction(s_signals[i], &s_oldaction[i], nullptr);
        s_installed = 0;
    }
    return previous;
}
