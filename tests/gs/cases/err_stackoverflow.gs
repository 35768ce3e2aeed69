// Endless recursion ends in STACKOVERFLOW, not in a crash.
func down(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p) { down(); }
func main()
{
    down();
}
