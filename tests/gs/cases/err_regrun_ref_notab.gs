// A stretch storing through a reference that refers to an int, not a
// table, after passes where it referred to a table.
func put(r, i)
{
    (*r)[i] = i * 2 +
              1;
}

func main()
{
    t = {0, 0};
    put(&t, 0);
    put(&t, 1);
    println(t[0], " ", t[1]);
    n = 5;
    put(&n, 0);
    println(n);
}
