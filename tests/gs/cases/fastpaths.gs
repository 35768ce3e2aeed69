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
}
