// A loop's condition compares its counter with a parameter: ints in the
// first calls (the body, step and condition run as one), then a float,
// which the comparison refuses at its own address and line.
func count(limit)
{
    n = 0;
    for (i = 0; i <
                limit; i++)
        n = n + i;
    return n;
}

func main()
{
    println(count(5));
    println(count(3));
    println(count(2.5));
}
