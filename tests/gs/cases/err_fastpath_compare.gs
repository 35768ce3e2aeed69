// A loop condition that compares a string with a constant.
func main()
{
    n = 3;
    while (n > 0) n--;
    println(n);
    s = "3";
    while (s > 0) s = "";
    println("not reached");
}
