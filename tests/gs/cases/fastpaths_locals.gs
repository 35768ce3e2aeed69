// An int local read into an operator with the value below it, or with a
// constant after it (and a comparison that branches), wraps and compares as
// the instructions one by one do; other types take the general path.
func main()
{
    m = 2147483647; n = -2147483647 - 1; z = 0; o = -1; t = 3;
    println(m + m, " ", n - m, " ", m * m, " ", n / o, " ", n % o, " ", 1 << t, " ", n >> t, " ", t ^ o);
    println(m + 1, " ", n - 1, " ", m * 2, " ", n / -1, " ", n % -1, " ", t << 31, " ", n >> 35, " ", t && 0);
    println(z || t, " ", m > n, " ", n >= m, " ", t == 3, " ", t != 3, " ", o < 0, " ", o <= -2);
    c = 0;
    for (i = -3; i < 3; i++) {
        if (i > 0) c = c + 1;
        if (i <= -2) c = c + 10;
        if (i == 0) c = c + 100;
        if (i != 1) c = c + 1000;
        c = c * 3 + i;
    }
    println(c);
    x = 1.5; s = "ab"; w = {1, 2};
    println(x + 2.5, " ", s + "c", " ", w[0] + t, " ", t - w[1], " ", typeof(x));
    k = 10;
    while (k > 0) k = k - t;
    println(k);
}
