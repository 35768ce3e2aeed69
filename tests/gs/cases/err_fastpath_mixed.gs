// An int and a float do not mix, not even on the loop's path: the first
// pass that meets one reports BADARGTYPE at the operator's line.
func main()
{
    s = 0.0;
    for (i = 0; i < 4; i++) {
        s = s + 0.5;
        if (i == 2)
            s = s *
                2;
        println(s);
    }
}
