// gsHash: name to integer, in GSHASH_BUCKETS chained buckets.
#include <cstring>
#include "Gs/gsutil.h"
#include "Gs/gs.h"
#include "Debug/Debug.h"

gsHash::gsHash()
{
    for (int i = 0; i < GSHASH_BUCKETS; i++) m_bucket[i] = NULL;
}

gsHash::~gsHash()
{
    Reset();
}

// Mixes the first GSHASH_MAXHASHED bytes of the name (each as a signed byte)
// into h; h modulo GSHASH_BUCKETS picks the bucket.
unsigned gsHash::Bucket(const char *name)
{
    unsigned h = 0, a = 0;
    // Only the first GSHASH_MAXHASHED bytes pick the bucket, so names that share them land in one
    // chain and are told apart by strcmp alone.
    for (int i = 0; i < GSHASH_MAXHASHED && name[i]; i++) {
        // The cast makes a byte above 127 negative whatever the signedness of char, so a name
        // picks the same bucket on every platform.
        int c = (signed char)name[i];
        a = a + (h >> 8);
        h = ((h << 8) + (unsigned)c) ^ a;
    }
    // For the name "A" (65): a stays 0 and h becomes 65, so it goes to bucket 65.
    return h % GSHASH_BUCKETS;
}

int gsHash::Add(const char *name, int value)
{
    GUARD_ENTER("gsHash::Add")
    if (!name || !name[0]) return 0;
    gsHashEntry *entry = NEW gsHashEntry;
    gsHashEntry *&head = m_bucket[Bucket(name)];
    entry->name = name;
    entry->value = value;
    // The entry goes in front of its chain, so Find meets the newest duplicate first and Del
    // removes that one.
    entry->next = head;
    head = entry;
    return 1;
    GUARD_LEAVE
}

int gsHash::Find(const char *name, int &value) const
{
    GUARD_ENTER("gsHash::Find")
    if (!name || !name[0]) return 0;
    for (gsHashEntry *e = m_bucket[Bucket(name)]; e; e = e->next) {
        if (strcmp(e->name, name) == 0) {
            value = e->value;
            return 1;
        }
    }
    return 0;
    GUARD_LEAVE
}

int gsHash::Del(const char *name)
{
    GUARD_ENTER("gsHash::Del")
    if (!name || !name[0]) return 0;
    // Walking the links rather than the entries lets one assignment unlink the head and a middle
    // entry alike.
    for (gsHashEntry **link = &m_bucket[Bucket(name)]; *link; link = &(*link)->next) {
        gsHashEntry *e = *link;
        if (strcmp(e->name, name) == 0) {
            *link = e->next;
            DEL(e);
            return 1;
        }
    }
    return 0;
    GUARD_LEAVE
}

void gsHash::Reset()
{
    GUARD_ENTER("gsHash::Reset")
    for (int i = 0; i < GSHASH_BUCKETS; i++) {
        // Each chain is emptied from its head, leaving every bucket null so the table can be
        // filled again.
        while (m_bucket[i]) {
            gsHashEntry *e = m_bucket[i];
            m_bucket[i] = e->next;
            DEL(e);
        }
    }
    GUARD_LEAVE
}

void gsHash::Report() const
{
    GUARD_ENTER("gsHash::Report")
    int entries = 0, used = 0, longest = 0;
    for (int i = 0; i < GSHASH_BUCKETS; i++) {
        int chain = 0;
        for (gsHashEntry *e = m_bucket[i]; e; e = e->next) chain++;
        entries += chain;
        if (chain) used++;
        if (chain > longest) longest = chain;
    }
    gslog("HASH: %i entries in %i of %i buckets, longest chain %i\n",
          entries, used, GSHASH_BUCKETS, longest);
    GUARD_LEAVE
}
