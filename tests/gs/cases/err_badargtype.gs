// "a" + 1 three calls deep: the report shows the whole call chain.
func inner(s)
{
    return s + 1;
}

func middle(s)
{
    x = inner(s);
    return x;
}

func main()
{
    println("before");
    middle("a");
    println("not reached");
}
