// Memory tracker.
//
// Every heap block of the engine comes from Malloc/Realloc or the tracked
// new (NEW), and goes back through Free or the tracked delete (DEL). While
// tracking is on (g_debugon and MemInit), each block is recorded with its
// source location and the guard chain, and MemReport lists what is left.
//
// While tracking, a block the tracker does not know (released before, or
// never allocated through it) is logged and left alone: it is never handed
// to the runtime's free or realloc, so a double release cannot corrupt the
// heap and end the process before the final report.
//
// Releasing a pointer the process cannot write (and while tracking, read)
// ends the run. A block the tracker holds a record of passes that check by
// its record alone; other pointers are asked of the platform layer, which
// answers for the runtime's heap without a system call where it can.
//
// The records lie in buckets, a block's bucket taken from the bits of its
// address above the runtime's alignment (hashed, so that blocks spread over
// all buckets whatever their size and spacing), each bucket a list with the
// newest record first. The table starts with 256 buckets and doubles
// whenever the records outnumber its buckets.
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
// Realloc to size 0 releases the block like Free and returns null. Realloc of
// a block unknown to the tracker (while tracking) leaves it alone and returns
// a new block whose content is undefined.
void *Realloc(void *block, size_t size, const char *file, int line, const char *function);
void  Free(void *block, const char *file, int line, const char *function);
// A tracked copy of a NUL-terminated text (Malloc of its length + 1); null
// for a null text.
char *MemStrDup(const char *text, const char *file, int line, const char *function);
void  NewHelper(void *block, const char *file, int line, const char *function);
// 1 when the caller goes on to destroy and release the block, 0 when it must
// leave it alone (null, or unknown to the tracker while tracking).
int   DelHelper(void *block, const char *file, int line, const char *function);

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
    int longest;      // records in the fullest bucket
};
MemStats MemGetStats();

#define MALLOC(size)         Malloc((size), __FILE__, __LINE__, _guard_name)
#define REALLOC(block, size) Realloc((block), (size), __FILE__, __LINE__, _guard_name)
#define FREE(block)          Free((block), __FILE__, __LINE__, _guard_name)
#define STRDUP(text)         MemStrDup((text), __FILE__, __LINE__, _guard_name)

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
    if (DelHelper(block, file, line, function)) std::free(block);
}

// Start address of the allocated block: for polymorphic objects the most
// derived object, which is where the tracked new put it.
template <class T>
inline void *MemBlockOf(T *object)
{
    if constexpr (std::is_polymorphic<T>::value) return dynamic_cast<void *>(object);
    else return static_cast<void *>(object);
}

// While tracking: 1 when the address is the start of a tracked block, else 0.
// Not tracking: -1.
int MemKnowsBlock(const void *block);
// 1 while the tracker records and checks blocks (g_debugon and MemInit).
int MemTracks();

// The tracked delete. While tracking, the object is passed on by its own
// address: DelHelper finds a tracked object by it, and one the tracker does
// not know (deleted before) is left alone without reading its type
// information, which a released object no longer has. Without tracking the
// block's start comes from the object's type.
template <class T>
inline void MemDelete(T *object, const char *file, int line, const char *function)
{
    void *block = object;
    if (object && !MemTracks()) block = MemBlockOf(object);
    if (!DelHelper(block, file, line, function)) return;
    object->~T();                 // virtual for polymorphic classes
    std::free(block);
}

#define NEW          new (cMemTag(), __FILE__, __LINE__, _guard_name)
#define DEL(obj)     MemDelete((obj), __FILE__, __LINE__, _guard_name)
