// A misspelt native: line 5 calls "prinln".
func main()
{
    println("one");
    prinln("two");
}
