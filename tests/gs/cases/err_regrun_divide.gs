// A division by zero inside a stretch the machine takes in registers: the
// error names the instruction and line of the division, not the start of
// the stretch; the stretch ran whole on every earlier pass.
func main()
{
    s = 0;
    for (i = 5; i >= 0; i--) {
        s = s +
            100 / i
            % 7;
        println(s);
    }
}
