// tables: a table grown one element at a time, filled, then read.
// Pair: lua/tables.lua.
func main()
{
    sum = 0;
    for (r = 0; r < 10; r++) {
        t = {};
        for (i = 0; i < 50000; i++) {
            tabadd(&t, 1);
            t[i] = i * 2 + r;
        }
        for (k = 0; k < 3; k++)
            for (i = 0; i < 50000; i++)
                sum = (sum + t[i]) % 1000003;
    }
    println(sum);
}
