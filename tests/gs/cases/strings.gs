// Strings: concatenation, sizes, byte access, literals.
func main()
{
    a = "abc";
    b = a + "def" + "";
    println(b, " ", sizeof(a), " ", sizeof(b));
    println(a[[0]], " ", a[[2]], " ", a[[3]]);
    a[[1]] = 'X';
    println(a);
    s = str(3);
    s[[0]] = 'h'; s[[1]] = 'i'; s[[2]] = 0;
    println(s, " ", sizeof(s));
    n = str(0);
    println(n, " ", typeof(n), " ", sizeof(n), " ", n + "x", " ", n + n);
    println("tab\there", " ", "q\"q", " ", `back"quote`, " ", "a\\n", " ", "C:\Dir");
    println("joined "
            "literal");
    c = "é";
    println(c[[0]]);
}
