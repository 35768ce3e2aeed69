// A division by zero in the store that ends a loop's body: the error names
// the division and its line, after the loop has run a few times whole.
func main()
{
    d = 3;
    s = 0;
    while (d > -2) {
        d = d - 1;
        s = s +
            60 / d;
    }
    println(s);
}
