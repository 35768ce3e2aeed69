/*
 * Implements the chained bucket hash: Init allocates the bucket heads, Insert pushes a node onto
 * the head of its bucket, and Find and Del walk one chain, comparing keys by content or by pointer
 * as m_strkey chose. Done deletes every node and the head array.
 */
#include "Common/TypeHash.h"
#include <cstdint>
#include <cstring>

int cHash::Init(int strkey)
{
    GUARD_ENTER("cHash::Init")
    ASSERT(m_size==0 && m_hash==NULL);
    if (m_size != 0 || m_hash != NULL) return 0;   // keep what it holds
    m_hash = (cHashNode **)MALLOC(HASH_BUCKETS * sizeof(cHashNode *));
    for (int i = 0; i < HASH_BUCKETS; i++) m_hash[i] = NULL;
    m_size = HASH_BUCKETS;
    m_strkey = strkey;
    return 1;
    GUARD_LEAVE
}

void cHash::Done()
{
    GUARD_ENTER("cHash::Done")
    for (int i = 0; i < m_size; i++) {
        cHashNode *node = m_hash[i];
        while (node) {
            // The next link is read first because DEL releases the node that holds it.
            cHashNode *next = node->m_next;
            DEL(node);
            node = next;
        }
    }
    if (m_hash) FREE(m_hash);
    m_hash = NULL;
    m_size = 0;
    GUARD_LEAVE
}

// String keys: the sum of the characters taken as signed bytes, modulo the
// bucket count, brought into 0..m_size-1. Reduced on the way so that long
// keys cannot overflow; the result is the same.
int cHash::Bucket(const char *key) const
{
    // Pointer keys are hashed by their address modulo the bucket count.
    if (!m_strkey) return (int)((uintptr_t)key % (unsigned)m_size);
    int sum = 0;
    // For "ab" with 256 buckets: 97 + 98 = 195, so bucket 195.
    for (const char *c = key; *c; c++) sum = (sum + (signed char)*c) % m_size;
    // Bytes of 0x80 and above count as negative, so the sum can fall below zero: -3 becomes 253.
    return sum < 0 ? sum + m_size : sum;
}

int cHash::KeyEquals(const char *a, const char *b) const
{
    return m_strkey ? strcmp(a, b) == 0 : a == b;
}

void cHash::Insert(cHashNode *node)
{
    int bucket = Bucket(node->m_key);
    // Because insertion is at the head, Find returns the newest of several equal keys.
    node->m_next = m_hash[bucket];
    m_hash[bucket] = node;
}

int cHash::Find(const char *key) const
{
    if (!key || m_size == 0) return -1;
    for (cHashNode *node = m_hash[Bucket(key)]; node; node = node->m_next)
        if (KeyEquals(node->m_key, key)) return node->m_value;
    return -1;
}

void cHash::Del(const char *key)
{
    GUARD_ENTER("cHash::Del")
    if (!key || m_size == 0) return;
    // A pointer to the link lets the first node and any later one be unlinked the same way.
    cHashNode **link = &m_hash[Bucket(key)];
    for (; *link; link = &(*link)->m_next) {
        if (!KeyEquals((*link)->m_key, key)) continue;
        cHashNode *node = *link;
        *link = node->m_next;
        DEL(node);
        return;
    }
    GUARD_LEAVE
}
