// An index past the end of a table inside a stretch taken in registers
// (read, then written): the error names the instruction and line.
func main()
{
    t = {1, 2, 3};
    s = 0;
    for (i = 0; i < 4; i++) {
        t[i] = i * 10 +
            t[i];
        s = s + t[i];
        println(s);
    }
}
