// String functions at their bounds: a count past the end is cut to the end
// (the result's size says how many bytes were taken), and an optional start
// is read only when the call has exactly that many arguments.
func main()
{
    s = strsub("hello", 3, 4);
    u = strsub("hello", 2, 2);
    println(s, " ", sizeof(s), " ", u, " ", sizeof(u));
    println(strpos("abcabc", "c", 3, 0), " ", strpos("abcabc", "c", 3));
    println(strchr("a=b;c", "=;", 2, 0), " ", strchr("a=b;c", "=;", 2));
}
