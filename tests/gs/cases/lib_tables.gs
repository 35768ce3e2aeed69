// The table functions.
func main()
{
    t = {1, 2, 3};
    println(tabsize(&t));
    tabadd(&t, 2);
    println(tabsize(&t), " ", t);
    tabins(&t, 1, 2);
    println(t);
    tabins(&t, tabsize(&t), 1);
    tabins(&t, 0, 0);
    println(t);
    tabdel(&t, 1, 2);
    println(t);
    tabdel(&t, 2, 100);
    println(t);
    tabresize(&t, 4);
    println(t);
    tabresize(&t, 1);
    println(t);
    tabdel(&t, 0, -1);
    println(t, " ", tabsize(&t));
    tabresize(&t, 0);
    tabadd(&t, 1);
    println(t);
    nested = {{1}, {2, 3}};
    inner = &nested[1];
    tabadd(inner, 1);
    println(nested, " ", tabsize(inner));
}
