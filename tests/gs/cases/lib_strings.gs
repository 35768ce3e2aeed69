// The string functions, including their nul results.
func main()
{
    n = str(0);
    println(strnull(n), strnull(""), strnull("a"), " ", strempty(n), strempty(""), strempty("a"));
    println(strlen("hello"), " ", strlen(""), " ", strlen(n));
    println(strpos("abcabc", "c"), " ", strpos("abcabc", "c", 3), " ", strpos("abc", "x"), " ", strpos("abc", "a", 3));
    println(strpos("abc", "", 1), " ", strpos("abc", "a", -5), " ", strpos("abc", "c", 1.0), " ", strpos(n, "a"), " ", strpos("", ""));
    println(strchr("a=b;c", "=;"), " ", strchr("a=b;c", "=;", 2), " ", strchr("abc", "xyz"), " ", strchr("abc", ""), " ", strchr("abc", "c", -1));
    s = "Abc1";
    println(strupr(s), " ", strlwr(s), " ", s, " ", strnull(strupr(n)));
    println(strsub("hello", 1, 3), " ", strsub("hello", 1), " ", strsub("hello", 1, 99), " ", strsub("hello", 5), " ", strsub("hello", -1), " ", strsub("hello", 0, 0), " ", strsub(n, 0));
    println("[", strtrim("  ab  ", " "), "] [", strtrim(" ", " "), "] [", strtrim("    ", " "), "] [", strtrim("xxaxbxx", "x"), "] [", strtrim("", " "), "] ", strtrim(n, " "));
    e = strexplode("1;2;;3", ';');
    println(e, " ", sizeof(e), " ", strexplode("a,", ','), " ", strexplode("", ','), " ", strexplode(n, ','), " ", strexplode("abc", 0));
    println(strimplode(e, ';'), " ", strimplode({"a", 1, n, "b"}, '-'), " [", strimplode({}, ','), "] ", strimplode({"x", "y"}, 0));
    println(strexplode("a" + (str "%c")200 + "b", -56));
    r = &s;
    println(strlen(r), " ", strupr(r), " ", strimplode(&e, '+'));
}
