// A constant stored into each element of a table in a loop, its store
// one operation: the third element holds a string, and the store is
// refused there, at its own address and line.
func main()
{
    t = {1, 2.5, "three", 4};
    g = 0.0;
    for (i = 0; i < 4; i++) {
        g = 1.5;
        if (i != 1)
            t[i] =
                7;
        println(t[i], " ", g);
    }
}
