// An int local subtracted from a string below it.
func main()
{
    n = 1;
    println(5 - n);
    s = "abc";
    println(s - n);
}
