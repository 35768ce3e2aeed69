// sort: tables of pseudo-random numbers (a linear congruential generator)
// sorted by a quicksort written in the script, then checked for order and
// folded into a checksum. Pair: lua/sort.lua.
#def SORT_N 30000
#def SORT_ROUNDS 3

// Sorts elements lo .. hi of the table r refers to: partitions around the
// middle element, recurses into the smaller part, loops on the larger.
func quicksort(r, lo, hi)
{
    while (lo < hi) {
        pivot = (*r)[(lo + hi) / 2];
        i = lo;
        j = hi;
        while (i <= j) {
            while ((*r)[i] < pivot) i++;
            while ((*r)[j] > pivot) j--;
            if (i <= j) {
                x = (*r)[i];
                (*r)[i] = (*r)[j];
                (*r)[j] = x;
                i++;
                j--;
            }
        }
        if (j - lo < hi - i) {
            quicksort(r, lo, j);
            lo = i;
        } else {
            quicksort(r, i, hi);
            hi = j;
        }
    }
}

func main()
{
    seed = 12345;
    sum = 0;
    disorder = 0;
    for (round = 0; round < SORT_ROUNDS; round++) {
        t = tab(SORT_N);
        for (i = 0; i < SORT_N; i++) {
            seed = (seed * 1103515245 + 12345) & 0x7fffffff;
            t[i] = seed % 1000000;
        }
        quicksort(&t, 0, SORT_N - 1);
        sum = (sum * 31 + t[0]) % 1000003;
        for (i = 1; i < SORT_N; i++) {
            if (t[i - 1] > t[i]) disorder++;
            sum = (sum * 31 + t[i]) % 1000003;
        }
    }
    println(disorder, " ", sum, " ", t[0], " ", t[SORT_N - 1]);
}
