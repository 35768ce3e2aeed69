// A string that would pass the longest text, made in a loop with a literal.
func main()
{
    s = "x";
    for (i = 0; i < 15; i++) s = s + s;
    s = s + strsub(s, 0, 32765);
    println(sizeof(s));
    s = s + "ab";
    println("not reached");
}
