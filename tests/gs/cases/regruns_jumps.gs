// Stores of int arithmetic that end a loop's body or a branch, so the jump
// after them is taken with them: into a local, an element and a global, a
// branch that jumps over its else, and the same body over floats and over
// strings (taken by single instructions).
var g_total;

func mix(a, b, m)
{
    for (i = 0; i < 6; i++)
        a = a * m + b;
    return a;
}

func repeat(s, n)
{
    for (i = 0; i < 3; i++)
        s = s + n;
    return s;
}

func main()
{
    t = tab(8);
    for (i = 0; i < 8; i++)
        t[i] = i * i + 3;
    g_total = 0;
    k = 0;
    while (k < 8) {
        g_total = g_total + t[k] * 2;
        k = k + 3;
    }
    println(t[7], " ", g_total, " ", k);
    s = 0;
    for (i = 0; i < 10; i++) {
        if (i % 3 == 0)
            s = s + i * 10;
        else
            s = s - i;
    }
    println(s);
    println(mix(1, 2, 3), " ", mix(1.5, 0.25, 2.0), " ", mix(2, -1, 2));
    println(repeat(1, 4), " ", repeat("a", "bc"), " ", repeat(0, -2));
}
