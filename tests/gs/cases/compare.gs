// Comparisons of every comparable type pair.
func main()
{
    println(1 == 1, 1 == 2, 1 != 2, 1 < 2, 2 < 1, 2 <= 2, 3 > 2, 2 >= 3);
    println(1.5 == 1.5, 1.5 != 1.5, 1.0 < 1.5, 1.5 <= 1.0, 2.0 > 1.0, 1.0 >= 1.0);
    println("abc" == "abc", "abc" == "abd", "abc" != "abd", "" == "", "" != "a");
    s = str(0);
    t = str(0);
    println(s == t, s == "", "" == s);
    println(-1 < 0, -2147483647 - 1 < 2147483647);
    println(1 < 2 == 1, 3 ? 4 : 5, 0 ? 4 : 5, 1 + 0 ? 10 : 20);
}
