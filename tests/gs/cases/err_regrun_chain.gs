// The second statement of a loop's body meets a string on the third pass:
// the first statement's store is made, the error names the second's
// operator and line.
func main()
{
    v = {1, 2, "three", 4};
    a = 0;
    b = 0;
    for (i = 0; i < 4; i++) {
        a = a + 10;
        b = b + v[i] *
            2;
        println(a, " ", b);
    }
}
