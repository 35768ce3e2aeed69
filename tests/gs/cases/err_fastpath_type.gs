// A wrong type in the middle of an integer loop: the report names the
// instruction and the line where it stopped.
func sum(t)
{
    s = 0;
    for (i = 0; i < 3; i++)
        s = s + t[i];
    return s;
}

func main()
{
    println(sum({1, 2, 3}));
    println(sum({1, "2", 3}));
    println("not reached");
}
