// Casts between every type pair.
func main()
{
    println((float)3, " ", (str)7, " ", (str)-12, " ", (int)-2.7, " ", (int)2.7, " ", (str)1.5);
    println((int)"12abc", " ", (int)"x", " ", (float)"2.5", " ", (float)"y", " ", (int)"010", " ", (int)"0x1F");
    println((str "%03i")7, " ", (str "%.2f")3.14159, " ", (int "%x")"ff", " ", (float "%f")"1.25");
    t = {1};
    println((int)t, " ", (float)t, " ", strnull((str)t), " ", (tab)t, " ", (int)3, " ", (float)1.5);
    r = &t;
    println((int)r, " ", (float)r, " ", strnull((str)r));
    n = str(0);
    println((int)n, " ", (float)n, " ", strnull((str)n));
    a = (int)NUL; b = (tab)1; c = (ref)1;
    println(typeof(a), typeof(b), typeof(c), " ", (int)1.5 + 1);
}
