// Strings read from one place and changed through another: every variable,
// argument, element and literal keeps its own text.
func change(s) { s[[0]] = 'P'; return s; }
func main()
{
    a = "abc";
    b = a;
    b[[0]] = 'X';
    println(a, " ", b);
    t = {a, a};
    r = &t[1];
    (*r)[[2]] = 'Z';
    println(a, " ", t);
    println(change(a), " ", a);
    for (i = 0; i < 2; i++) {
        s = "lit";
        print(s, " ");
        s[[0]] = 'L';
        println(s);
    }
    g = &a;
    c = *g;
    (*g)[[1]] = 'Y';
    println(a, " ", c, " ", b);
    n = str(0);
    e = "";
    println(n + "x", " ", n == "", " ", n != "", " ", e == "", " ", "x" + n, " ", n + n);
    j = a + "12";
    println(a == "aYc", " ", a != "aYc", " ", a + "!" == "aYc!", " ", sizeof(j), " ", j);
}
