// The guard stacks: the chain of active guarded functions, one per thread.
//
// A thread gets its own stack with its first push while debugging is on.
// GuardEnter and GuardLeave reach it through a thread-local pointer, without
// a lock. Every stack is also listed in a registry keyed by thread id, so
// that a fault report made on one thread can print the chain of the thread
// that faulted (on Windows a stack overflow is reported by a thread of its
// own). The registry's lock is taken only when a stack comes or goes and when
// a report looks one up.
//
// Ownership: a stack and its name array belong to their thread; only that
// thread changes or frees them (GuardThreadDone, or GuardFree on that
// thread). Another thread reads a stack only to report a fault of its owner,
// which by then stands still. The names are the callers' literals, never
// copied or freed.
//
// Such a report takes the registry lock. A thread that overflowed its stack
// while holding it (only while its own stack comes or goes) would leave the
// report waiting for good; the lock is held for a few instructions only.
#include "Debug/DebugGuard.h"

#include <cstdlib>
#include <mutex>

__thread GuardStack *t_guardstack = nullptr;

static std::mutex  s_registrylock;
static GuardStack *s_registry = nullptr;

static const int GUARD_GROW = 32;

// The calling thread's stack, made and registered on first use; null when
// memory runs out.
static GuardStack *GuardOwnStack()
{
    if (t_guardstack) return t_guardstack;
    GuardStack *stack = static_cast<GuardStack *>(std::calloc(1, sizeof(GuardStack)));
    if (!stack) return nullptr;
    stack->thread = plat_thread_id();
    {
        std::lock_guard<std::mutex> lock(s_registrylock);
        stack->next = s_registry;
        s_registry = stack;
    }
    t_guardstack = stack;
    return stack;
}

// The calling thread's stack with room for one more name; null when memory
// runs out. Out of line, so that a push with room saves no registers.
static __attribute__((noinline)) GuardStack *GuardRoom()
{
    GuardStack *stack = GuardOwnStack();
    if (!stack || stack->count < stack->cap) return stack;
    int cap = stack->cap + GUARD_GROW;
    void *grown = std::realloc(static_cast<void *>(stack->names), sizeof(const char *) * (size_t)cap);
    if (!grown) return nullptr;
    stack->names = static_cast<const char **>(grown);
    stack->cap = cap;
    return stack;
}

int GuardPush(const char *name)
{
    GuardStack *stack = t_guardstack;
    if (!stack || stack->count == stack->cap) {
        stack = GuardRoom();
        if (!stack) return 0;   // the chain misses this name; nothing else can be done here
    }
    stack->names[stack->count++] = name;
    return stack->count;
}

void GuardThreadDone()
{
    GuardStack *stack = t_guardstack;
    if (!stack) return;
    {
        std::lock_guard<std::mutex> lock(s_registrylock);
        GuardStack **link = &s_registry;
        while (*link && *link != stack) link = &(*link)->next;
        if (*link) *link = stack->next;
    }
    t_guardstack = nullptr;
    std::free(static_cast<void *>(stack->names));
    std::free(stack);
}

void GuardFree()
{
    if (g_debugon) GuardThreadDone();
}

int GuardDepth() { return t_guardstack ? t_guardstack->count : 0; }

const char *GuardName(int index)
{
    const GuardStack *stack = t_guardstack;
    if (!stack || index < 0 || index >= stack->count) return nullptr;
    return stack->names[index];
}

const char *const *GuardNames(int *depth)
{
    const GuardStack *stack = t_guardstack;
    *depth = stack ? stack->count : 0;
    return stack ? stack->names : nullptr;
}

const char *const *GuardNamesKept(int *depth, int *kept)
{
    GuardStack *stack = t_guardstack;
    if (!stack) {
        *depth = *kept = 0;
        return nullptr;
    }
    *depth = stack->count;
    *kept = stack->kept;
    stack->kept = stack->count;
    return stack->names;
}

// The names innermost first on channel 1, each followed by " < "; the last
// one by `last` (assertions end the chain bare, fault reports do not).
static void GuardPrintChain(const GuardStack *stack, const char *last)
{
    if (!stack) return;
    for (int i = stack->count - 1; i >= 0; i--) LogPrint(LOGC_SYS, "%s%s", stack->names[i], i > 0 ? " < " : last);
}

void GuardLogStack() { GuardPrintChain(t_guardstack, ""); }

// A thread id can come back after its thread ended; a stack made later is
// listed earlier, so the lookup finds the live thread's.
void GuardLogChain(unsigned thread)
{
    if (thread == plat_thread_id()) {
        GuardPrintChain(t_guardstack, " < ");   // no lock: this path may run in a signal handler
        return;
    }
    std::lock_guard<std::mutex> lock(s_registrylock);
    const GuardStack *stack = s_registry;
    while (stack && stack->thread != thread) stack = stack->next;
    GuardPrintChain(stack, " < ");
}
