// Stretches of int arithmetic that read and write globals: ints, a global
// that holds a string or a table for a while, one that is still nul, and
// the same stretches in a called function and in a loop.
var g_count, g_scale, g_name, g_list, g_unset;

func bump(k)
{
    g_count++;
    g_count = (g_count * g_scale + k) % 1009;
    return g_count * 2 + k;
}

func main()
{
    g_scale = 3;
    g_count = 0;
    s = 0;
    for (i = 0; i < 50; i++) s = (s + bump(i)) % 100003;
    println(s, " ", g_count);
    g_name = "ab";
    g_list = {4, 5};
    println(g_name + "c", " ", sizeof(g_list), " ", g_list[1] * g_scale);
    g_unset = g_scale * 7 - 1;
    println(g_unset, " ", typeof(g_unset));
    t = g_scale;
    while (g_scale < 40) g_scale = g_scale * 2 + t;
    println(g_scale);
}
