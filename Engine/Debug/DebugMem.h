// Memory tracker.
//
// Every heap block of the engine comes from Malloc/Realloc or the tracked
// new (NEW), and goes back through Free or the tracked delete (DEL). While
// tracking is on (g_debugon and MemInit), each block is recorded with its
// source location and the guard chain, and MemReport lists what is left.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include "Debug/DebugGuard.h"

void  MemInit();
void  MemDone();
void  MemReport(int withlist);

void *Malloc(size_t size, const char *file, int line, const char *function);
void *Realloc(void *block, size_t size, const char *file, int line, const char *function);
void  Free(void *block, const char *file, int line, const char *function);
void  NewHelper(void *block, const char *file, int line, const char *function);
void  DelHelper(void *block, const char *file, int line, const char *function);

// Counters of the tracker, for reports and tests.
struct MemStats {
    int current;      // tracked bytes now
    int mallocbytes;  // of which from Malloc/Realloc
    int newbytes;     // of which from the tracked new
    int peak;         // largest `current` ever reached
    int malloccalls;
    int freecalls;
    int newcalls;
    int deletecalls;
    int blocks;       // records in the table
};
MemStats MemGetStats();

#define MALLOC(size)         Malloc((size), __FILE__, __LINE__, _guard_name)
#define REALLOC(block, size) Realloc((block), (size), __FILE__, __LINE__, _guard_name)
#define FREE(block)          Free((block), __FILE__, __LINE__, _guard_name)

// Tracked new: the memory comes from the runtime allocator and is recorded
// before the constructor runs. If the constructor throws, the matching
// placement delete below forgets and frees the block again.
struct cMemTag {};
inline void *operator new(size_t size, cMemTag, const char *file, int line, const char *function)
{
    void *block = std::malloc(size);
    NewHelper(block, file, line, function);   // error exit when block is null
    return block;
}
inline void operator delete(void *block, cMemTag, const char *file, int line, const char *function)
{
    DelHelper(block, file, line, function);
    std::free(block);
}

// Start address of the allocated block: for polymorphic objects the most
// derived object, which is where the tracked new put it.
template <class T>
inline void *MemBlockOf(T *object)
{
    if constexpr (std::is_polymorphic<T>::value) return dynamic_cast<void *>(object);
    else return static_cast<void *>(object);
}

template <class T>
inline void MemDelete(T *object, const char *file, int line, const char *function)
{
    DelHelper(object ? MemBlockOf(object) : nullptr, file, line, function);
    if (!object) return;
    void *block = MemBlockOf(object);
    object->~T();                 // virtual for polymorphic classes
    std::free(block);
}

#define NEW          new (cMemTag(), __FILE__, __LINE__, _guard_name)
#define DEL(obj)     MemDelete((obj), __FILE__, __LINE__, _guard_name)
