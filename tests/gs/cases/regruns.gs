// Stretches of int arithmetic on locals, constants and table elements that
// the machine may take in registers, on the values where it must not: a
// parameter of another type in each call, a division by a
// zero that comes and goes, a table element of another type, an index
// outside the table, a reference in place of a value, and loops and
// recursion through the same stretches.
func mix(a, b, c)
{
    return (a * 3 + b + c) % 1000003;
}

func depth(n)
{
    if (n <= 0) return 0;
    return 1 + depth(n - 1) + (n * 2 - n * 2);
}

func twice(v)
{
    w = v + v;
    return w + v + v;
}

// Element i, or its neighbour with j: read in a stretch when both are ints.
func pick(m, i, j)
{
    k = i + j;
    if (k >= sizeof(m)) return -1;
    if (typeof(m[k]) != 1) return -2;
    return m[k] * 10 + i;
}

// p holds a reference: the stretches that read it through * take their
// single steps.
func viaref(p)
{
    q = *p * 3 + 1;
    *p = q % 7 + *p;
    return q + 0 * 2;
}

func stretch(x, y)
{
    r = ((x + 1) * (y - 2) / 3 % 5) << 2 | x & y ^ 1;
    r = -r + ~x + !y + (x < y) + (x >= y) * 2 + (x != y && y > 0) + (x == 0 || y <= 1);
    r = r >> 1;
    return r;
}

func main()
{
    s = 0;
    for (i = 0; i < 1000; i++) s = (s + i * 7) % 1003;
    println(s);
    s = 0;
    for (i = 0; i < 100; i++) s = mix(s, i, 7);
    println(s);
    println(depth(50));
    for (x = -3; x <= 3; x++) print(stretch(x, 2), " ", stretch(x, -1), " ", stretch(0, x), "|");
    println();
    t = tab(6);
    for (i = 0; i < 6; i++) t[i] = i * i - 3;
    u = 0;
    for (i = 0; i < 6; i++) u = u * 2 + t[i] - t[5 - i] % 3;
    println(u, " ", t[5]);
    // A parameter of another type in each call of the same stretches.
    println(twice(3), " ", twice(1.5), " ", twice(-4), " ", twice("ab"));
    // Table elements of another type, and one past the end, beside ints.
    m = {1, "two", 3, 2.5};
    for (i = 0; i < 4; i++) print(typeof(m[i]), " ", pick(m, i, 0), " ", pick(m, i, 1), "|");
    println();
    // Divisions whose divisor is zero only sometimes.
    z = 3; d = 0;
    while (z > 0) { d = d + 12 / z % 5; z = z - 1; }
    println(d);
    s = 4;
    println(viaref(&s), " ", s);
}
