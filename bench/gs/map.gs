// map: a map of strings to values, written in gs (the language has no
// built-in one): a hash over the key's bytes picks a bucket, a table of
// key, value pairs. Pair: lua/map.lua, which uses Lua's own table.
#def MAP_BUCKETS 4093

// A map: MAP_BUCKETS empty buckets.
func mapnew()
{
    m = tab(MAP_BUCKETS);
    for (i = 0; i < MAP_BUCKETS; i++)
        m[i] = {};
    return m;
}

func maphash(key)
{
    h = 0;
    n = strlen(key);
    for (i = 0; i < n; i++)
        h = (h * 31 + key[[i]]) % MAP_BUCKETS;
    return h;
}

// Sets key to value in the map m refers to.
func mapset(m, key, value)
{
    bucket = &(*m)[maphash(key)];
    n = sizeof(*bucket);
    for (i = 0; i < n; i += 2) {
        if ((*bucket)[i] == key) {
            (*bucket)[i + 1] = value;
            return;
        }
    }
    tabadd(bucket, 2);
    (*bucket)[n] = key;
    (*bucket)[n + 1] = value;
}

// The value of key in the map m refers to; -1 when it has none.
func mapget(m, key)
{
    bucket = &(*m)[maphash(key)];
    n = sizeof(*bucket);
    for (i = 0; i < n; i += 2)
        if ((*bucket)[i] == key) return (*bucket)[i + 1];
    return -1;
}

func main()
{
    m = mapnew();
    for (i = 0; i < 20000; i++)
        mapset(&m, "key" + (str)i, i);
    for (i = 0; i < 20000; i += 2)
        mapset(&m, "key" + (str)i, i * 3);
    found = 0;
    sum = 0;
    for (i = 0; i < 40000; i++) {
        v = mapget(&m, "key" + (str)i);
        if (v >= 0) {
            found++;
            sum = (sum + v) % 1000003;
        }
    }
    println(found, " ", sum);
}
