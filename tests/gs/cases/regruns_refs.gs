// Stretches that read and store elements of a table through a reference
// in a local, in registers where the machine may: ints and floats, an
// element of another type, an index past the end, a reference to
// something that is no table, and a reference that changes its table.
func sum(r, n)
{
    s = 0;
    for (i = 0; i < n; i++) s = s + (*r)[i] * 2;
    return s;
}

func scale(r, n, k)
{
    for (i = 0; i < n; i++) (*r)[i] = (*r)[i] * k + 1;
}

func fscale(r, n)
{
    for (i = 0; i < n; i++) (*r)[i] = (*r)[i] * 0.5 + 1.0;
}

// The element when it is an int, else its type.
func at(r, i)
{
    if (i >= sizeof(*r)) return "past";
    if (typeof((*r)[i]) != 1) return typeof((*r)[i]);
    return (*r)[i] + 0;
}

func swap(r, i, j)
{
    x = (*r)[i];
    (*r)[i] = (*r)[j];
    (*r)[j] = x;
}

func main()
{
    t = {1, 2, 3, 4};
    u = {10, 20, 30};
    println(sum(&t, 4), " ", sum(&u, 3));
    scale(&t, 4, 3);
    println(t[0], " ", t[1], " ", t[2], " ", t[3]);
    f = {1.0, 2.5, 4.0};
    fscale(&f, 3);
    println(f[0], " ", f[1], " ", f[2]);
    m = {5, "six", 7.5, 8};
    for (i = 0; i < 5; i++) print(at(&m, i), "|");
    println();
    swap(&t, 0, 3);
    swap(&u, 2, 1);
    println(t[0], " ", t[3], " ", u[1], " ", u[2]);
    // The same stretch through a reference to one table, then another.
    r = &t;
    for (k = 0; k < 2; k++) {
        for (i = 0; i < 3; i++) (*r)[i] = (*r)[i] + k;
        r = &u;
    }
    println(t[0], " ", t[1], " ", t[2], " ", u[0], " ", u[1], " ", u[2]);
}
