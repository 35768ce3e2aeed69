// Integer instructions on locals, in loops and calls, wrap as the
// arithmetic cases do when the values come from variables.
func f(a, b, c) { return a * b - c; }
func g(a, b) { return b; }
func main()
{
    m = 2147483647; n = -2147483647 - 1; z = 0; o = -1;
    i = m; i++; j = n; j--;
    println(i, " ", j, " ", m + m, " ", n - 1, " ", m * m, " ", -n, " ", ~z);
    println(n / o, " ", n % o, " ", 7 / -2, " ", -7 % 2, " ", 1 << 33, " ", n >> 31, " ", o << 31);
    println(m > n, " ", m >= m, " ", n < m, " ", n <= n, " ", m == m, " ", m != m, " ", !z, " ", 3 && o, " ", z || z);
    s = 0;
    for (k = 0; k < 100; k++) s = f(s, 3, k) & 65535;
    v = g(1);
    println(s, " ", v, " ", typeof(v), " ", f(m, 2, -1));
    x = 1.5; y = 2; w = {y, "s"};
    println(x + 1.0, " ", y + 1, " ", w[0] + w[0], " ", w[1] + "t", " ", typeof(x));
    constants(-2147483647 - 1);
    constants(5);
    constants(12345);
}

// Operators with a constant right operand, and comparisons that branch.
func constants(x)
{
    println(x / -1, " ", x % -1, " ", x / 7, " ", x % 7, " ", x >> 33, " ", x << 31, " ", x * 65536);
    println(x + 2147483647, " ", x - -2147483647, " ", x & 255, " ", x | 1, " ", x ^ -1, " ", x && 0, " ", x || 0);
    n = 0;
    if (x >= -2147483647) n = n + 1;
    if (x < 0) n = n + 10;
    if (x == 5) n = n + 100;
    if (x != 5) n = n + 1000;
    while (x > 0) { x = x >> 1; n++; }
    do n--; while (n > 1020);
    println(n);
}
