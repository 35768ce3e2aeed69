// cHash: a fixed bucket hash from keys to non-negative integers.
//
// Keys are not copied: a node keeps the caller's pointer, which must stay
// valid while the node exists (the resource registry uses the resource's
// own name). Nodes are created by the caller with the tracked new and
// belong to the hash from Insert on.
#pragma once

#include "Debug/Debug.h"

#define HASH_BUCKETS 256

struct cHashNode {
    const char *m_key;
    int         m_value;
    cHashNode  *m_next;

    cHashNode(const char *key, int value) : m_key(key), m_value(value), m_next(NULL) {}
};

class cHash {
public:
    int          m_strkey;   // 1: keys compared by content; 0: by pointer
    int          m_size;     // number of buckets
    cHashNode  **m_hash;     // bucket heads

    cHash() : m_strkey(0), m_size(0), m_hash(NULL) {}

    int  Init(int strkey = 1);
    void Done();

    int  Bucket(const char *key) const;
    void Insert(cHashNode *node);           // at the head of its bucket
    int  Find(const char *key) const;       // value of the first equal key, -1 if none
    void Del(const char *key);              // removes and deletes the first equal key

private:
    int  KeyEquals(const char *a, const char *b) const;
};
