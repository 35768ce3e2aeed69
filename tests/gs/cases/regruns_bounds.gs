// Loop conditions that compare a stretch of int arithmetic with a global:
// a #def bound, a global changed inside the loop, every comparison, and a
// float stretch against a float global (taken by single instructions).
#def BOUND_N 40
var g_limit, g_mark, g_flimit;

func count(limit)
{
    g_limit = limit;
    n = 0;
    for (i = 0; i * 3 + 1 < g_limit; i++) n++;
    return n;
}

func countf(limit)
{
    g_flimit = limit;
    n = 0;
    for (x = 0.0; x * 3.0 + 1.0 < g_flimit; x = x + 1.0) n++;
    return n;
}

func main()
{
    s = 0;
    for (i = 0; i * 2 + 1 < BOUND_N; i++) s = s + i;
    println(s);
    g_mark = 5;
    t = {0, 0, 0, 0, 0, 0};
    for (i = 0; i < 12; i++) {
        if (i % 7 + 1 == g_mark) t[0] = t[0] + 1;
        if (i % 7 + 1 != g_mark) t[1] = t[1] + 1;
        if (i % 7 + 1 <= g_mark) t[2] = t[2] + 1;
        if (i % 7 + 1 > g_mark) t[3] = t[3] + 1;
        if (i % 7 + 1 >= g_mark) t[4] = t[4] + 1;
        if (i % 7 + 1 < g_mark) t[5] = t[5] + 1;
        g_mark = g_mark % 2 + 1;
    }
    println(t[0], " ", t[1], " ", t[2], " ", t[3], " ", t[4], " ", t[5]);
    println(count(30), " ", count(7), " ", count(0));
    println(countf(10.5), " ", countf(0.5), " ", count(30));
}
