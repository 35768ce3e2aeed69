// A read through a reference to a table, in a stretch, past its end on
// the last pass: the error names the index and its line.
func total(r, n)
{
    s = 0;
    for (i = 0; i < n; i++)
        s = s + (*r)[i] *
            2;
    return s;
}

func main()
{
    t = {1, 2, 3};
    println(total(&t, 3));
    println(total(&t, 4));
}
