// An int local in a stretch with float constants: the error names the
// operator where the int meets the float, after the passes where it was
// a float.
func f(a)
{
    b = a * 0.5
        + 1.0;
    return b;
}

func main()
{
    println(f(2.0));
    println(f(3.0));
    println(f(4));
}
