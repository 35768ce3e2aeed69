// Float arithmetic.
func main()
{
    println(1.5 + 2.25, " ", 1.0 - 3.5, " ", 2.5 * 4.0, " ", 7.0 / 2.0, " ", 7.5 % 2.0);
    println(-1.5, " ", 1e3, " ", 2.5e-1, " ", 1.0 / 3.0);
    f = 1.5; f++; f += 0.25; f *= 2.0; println(f);
    g = 0.5; g--; println(g);
}
