// start: process start, compile and exit with nothing to do.
// Pair: lua/start.lua.
func main()
{
}
