// Two strings joined and compared by the loop's own path: copies that
// share a buffer, empty texts, and a join past the largest string (the
// handler's report, at the join's line).
func main()
{
    a = "ab";
    b = a;
    c = a + b;
    println(c, " ", a == b, " ", a != b, " ", c == "abab", " ", c != a);
    e = "";
    f = e + e;
    println("[", f, "] [", e + a, "] [", a + e, "] ", e == f, " ", e != a);
    s = "x";
    for (i = 0; i < 16; i++) s = s + s;
    println(strlen(s));
}
