// A float operator that refuses its operands in a loop whose earlier
// passes took the loop's path: the error names the operator's line, and
// what the earlier passes printed stays.
func main()
{
    v = 4.0;
    for (i = 3; i >= 0; i--) {
        w = (float)i;
        println(v /
                w);
    }
}
