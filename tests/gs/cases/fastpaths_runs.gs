// Runs of instructions the machine may take as one step, on the values
// where it must not: tables passed by reference, tables inside tables,
// float and string locals, loops that test at their end.
func fill(t, n)
{
    for (i = 0; i < n; i++) (*t)[i] = i * 3;
    s = 0;
    for (i = 0; i < n; i++) s = s + (*t)[i];
    return s;
}

func main()
{
    t = tab(4);
    println(fill(&t, 4), " ", t[3]);
    n = {{1, 2}, {3}};
    i = 0;
    x = n[i]; x[1] = 9;
    println(n[i][1], " ", x[1], " ", sizeof(n[i]));
    u = {"ab", "cd"}; i = 1;
    s = u[i]; s[[0]] = 'x';
    println(u[i], " ", s);
    f = 1.5; k = 0;
    f--; f++; f--;
    println(f, " ", f + 1.0, " ", f < 2.0);
    do k = k + 3; while (k < 10);
    do k--; while (!(k <= 5));
    println(k);
    println(typeof(t[k - 3]), " ", k * k, " ", k % 4, " ", -k / 2, " ", k - 1 >= 4);
    m = 7; c = 0;
    while (m != 0) { m = m >> 1; c++; }
    println(c, " ", m == 0, " ", 3 - m, " ", (m | 8) ^ 3);
}
