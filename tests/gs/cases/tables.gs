// Tables: constructors, nesting, indexing, copies and references.
func main()
{
    t = {1, "a", {2.5}};
    println(t, " ", sizeof(t), " ", typeof(t));
    println(t[0], " ", t[1], " ", t[2][0]);
    t[0] = 5;
    t[2][0] = 3.5;
    println(t);
    u = t;
    u[1] = "changed";
    println(t, " ", u);
    k = 1;
    println(t.k);
    e = {};
    println(e, " ", sizeof(e));
    n = tab(3);
    println(n);
    n[1] = {{}};
    println(n);
    r = &t[0];
    *r = 9;
    println(t[0], " ", r);
    m = {{1, 2}, {3, 4}};
    println(m[1][0] + m[0][1]);
}
