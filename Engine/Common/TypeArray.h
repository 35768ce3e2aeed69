// cArray: a growable array of owned object pointers, indexed by slot.
//
// A null slot is free. The array owns what its slots point to: deleting a
// slot, shrinking or emptying the array deletes the objects (tracked delete,
// through the virtual destructor).
#pragma once

#include <climits>
#include "Debug/Debug.h"

#define ARRAY_INITSIZE 256

template <class T>
class cArray {
public:
    int  m_size;    // number of slots
    T  **m_array;   // the slots; null = free
    int  m_hint;    // where the next free-slot search starts

    cArray() : m_size(0), m_array(NULL), m_hint(0) {}

    int  Init(int size = ARRAY_INITSIZE);
    void Done();
    void Empty();
    int  Resize(int newsize);

    int  Size() const { return m_size; }
    T   *Get(int index) const { return (index >= 0 && index < m_size) ? m_array[index] : NULL; }
    // Stores an object in a slot the caller found free; the hint moves there.
    void Set(int index, T *item) { m_array[index] = item; m_hint = index; }
    // Deletes the object of a slot and frees the slot; the hint moves there.
    void Del(int index);
    // A free slot, searched circularly from the hint; -1 when all are used.
    int  FindFree() const;
};

template <class T>
int cArray<T>::Init(int size)
{
    GUARD_ENTER("cArray::Init")
    ASSERT(m_size==0 && m_array==NULL);
    if (m_size != 0 || m_array != NULL) return 0;   // keep what it holds
    m_hint = 0;
    return Resize(size);
    GUARD_LEAVE
}

template <class T>
void cArray<T>::Done()
{
    GUARD_ENTER("cArray::Done")
    Empty();
    if (m_array) FREE(m_array);
    m_array = NULL;
    m_size = 0;
    m_hint = 0;
    GUARD_LEAVE
}

template <class T>
void cArray<T>::Empty()
{
    GUARD_ENTER("cArray::Empty")
    for (int i = 0; i < m_size; i++) Del(i);
    m_hint = 0;
    GUARD_LEAVE
}

template <class T>
void cArray<T>::Del(int index)
{
    GUARD_ENTER("cArray::Del")
    if (index < 0 || index >= m_size) return;
    T *item = m_array[index];
    m_array[index] = NULL;          // free the slot before the destructor runs
    if (item) DEL(item);
    m_hint = index;
    GUARD_LEAVE
}

template <class T>
int cArray<T>::Resize(int newsize)
{
    GUARD_ENTER("cArray::Resize")
    if (newsize < 0 || (size_t)newsize > INT_MAX / sizeof(T *)) return 0;
    int oldsize = m_size;
    for (int i = newsize; i < oldsize; i++) Del(i);
    if (newsize == 0) {
        if (m_array) FREE(m_array);
        m_array = NULL;
        m_size = 0;
        m_hint = 0;
        return 1;
    }
    T **slots = (T **)REALLOC(m_array, (size_t)newsize * sizeof(T *));
    if (!slots) return 0;
    for (int i = oldsize; i < newsize; i++) slots[i] = NULL;
    m_array = slots;
    m_size = newsize;
    m_hint = newsize > oldsize ? oldsize : 0;
    return 1;
    GUARD_LEAVE
}

template <class T>
int cArray<T>::FindFree() const
{
    if (m_size == 0) return -1;
    if (m_size == 1) return m_array[0] ? -1 : 0;
    int start = ((m_hint % m_size) + m_size) % m_size;
    for (int n = 0; n < m_size; n++) {
        int index = (start + n) % m_size;
        if (!m_array[index]) return index;
    }
    return -1;
}
