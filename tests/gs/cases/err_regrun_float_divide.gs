// A float division inside a stretch of float arithmetic whose divisor is
// zero on the third pass: the error names the division and its line.
func main()
{
    d = 2.0;
    s = 0.0;
    for (i = 0; i < 4; i++) {
        s = s + 1.0 /
            d * 2.0;
        d = d - 1.0;
        println(s);
    }
}
