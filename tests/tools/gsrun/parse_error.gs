// Line 4 closes a call twice.
func main()
{
    println("x"));
}
