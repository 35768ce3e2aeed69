// Ints made strings by a cast without format, on the loop's own path and
// through the handler (a format given), and joined to text.
func main()
{
    t = {0, 7, -7, 10, -10, 2147483647, -2147483647 - 1, 1000003, -99};
    for (i = 0; i < sizeof(t); i++) {
        v = t[i];
        s = (str)v;
        println(s, " ", strlen(s), " ", (str "%i")v, " ", "[" + (str)(v % 1000) + "]");
    }
    println((str)(1 + 2) + (str)-3);
}
