// print, println and the printed forms.
func main()
{
    print(1, "a", {2});
    println();
    println(NUL, 1, 2.5, "s", {}, {1, {2, "x"}, 3.0}, str(0));
    t = 7;
    r = &t;
    rr = &r;
    println(r, " ", rr);
    println();
    println("end");
}
