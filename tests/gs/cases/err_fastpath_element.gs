// An element of a table read through a local that holds a reference to
// the table, not the table.
func sum(t, n)
{
    s = 0;
    for (i = 0; i < n; i++) s = s + (*t)[i];
    println(s);
    for (i = 0; i < n; i++) s = s + t[i];
    return s;
}

func main()
{
    t = {1, 2, 3};
    println(sum(&t, 3));
}
