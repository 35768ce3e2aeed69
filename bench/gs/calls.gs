// calls: a script function of three arguments called in a loop.
// Pair: lua/calls.lua.
func mix(a, b, c)
{
    return (a * 3 + b + c) % 1000003;
}

func main()
{
    s = 0;
    for (i = 0; i < 700000; i++)
        s = mix(s, i, 7);
    println(s);
}
