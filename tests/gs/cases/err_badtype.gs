// A variable keeps the type of its first value.
func main()
{
    x = 1;
    x = "text";
    println("not reached");
}
