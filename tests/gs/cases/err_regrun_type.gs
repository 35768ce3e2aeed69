// A string in a parameter that a stretch of int arithmetic reads: the
// error names the instruction and line where the string meets the int.
func f(a, b)
{
    c = a * 4 +
        b * 2;
    return c;
}

func main()
{
    println(f(1, 2));
    println(f(3, 4));
    println(f(5, "x"));
}
