// Elements of a table local at an int local, read and written in loops:
// ints, floats, strings, nested tables and empty elements.
func main()
{
    t = tab(6); u = {"a", "bc", {1, 2}, 2.5};
    for (i = 0; i < 6; i++) t[i] = i * i - 3;
    s = 0;
    for (i = 5; i >= 0; i--) s = s * 7 + t[i];
    println(s, " ", t[0], " ", t[5]);
    w = "";
    for (i = 0; i < 2; i++) { w = w + u[i]; u[i] = u[i] + "!"; }
    println(w, " ", u[0], " ", u[1], " ", typeof(u[3]));
    i = 2; x = u[i]; j = 1;
    println(x[j], " ", sizeof(x), " ", u[i][j] + 40);
    e = tab(2); i = 1;
    println(typeof(e[i]));
    e[i] = 5; e[i] = e[i] + e[i];
    println(e[i]);
}
