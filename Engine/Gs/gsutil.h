// gsHash: name to integer, in GSHASH_BUCKETS chained buckets.
//
// The environment finds functions and globals by name through it, the
// compiler its local symbols. Entries do not own their names: the caller's
// text must outlive the entry.
#pragma once

#define GSHASH_BUCKETS 256
#define GSHASH_MAXHASHED 16   // bytes of a name that pick its bucket; the rest is only compared

struct gsHashEntry {
    const char  *name;
    int          value;
    gsHashEntry *next;
};

struct gsHash {
    gsHashEntry *m_bucket[GSHASH_BUCKETS];

    gsHash();
    ~gsHash();

    // 1 when added; 0 for a null or empty name. A name added twice shadows
    // the older entry until the newer one is deleted.
    int  Add(const char *name, int value);
    // 1 and the value of the newest matching entry, or 0.
    int  Find(const char *name, int &value) const;
    // Deletes the newest matching entry; 1 when there was one.
    int  Del(const char *name);
    void Reset();
    // Logs the bucket fill (entries, used buckets, longest chain).
    void Report() const;

    static unsigned Bucket(const char *name);
};
