// A syntax error stops the compile; main never runs.
func main()
{
    x = 1
}
