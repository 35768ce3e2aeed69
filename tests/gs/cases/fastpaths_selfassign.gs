// A local assigned from its own value (k = k ...): ints that wrap, strings
// that grow and are compared, floats, and the statements k++ and k--.
func main()
{
    n = 2147483640; s = "a"; f = 0.5; c = 0;
    for (i = 0; i < 10; i++) {
        n = n + 1;
        s = s + "b";
        f = f * 2.0;
        c = c == 0;
    }
    m = -2147483647; m--; m--;
    println(n, " ", s, " ", f, " ", c, " ", m, " ", s == "abbbbbbbbbb", " ", sizeof(s));
    t = s; s = s + "c";
    println(t, " ", s);
}
