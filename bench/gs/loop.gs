// loop: one integer loop of arithmetic on locals. Pair: lua/loop.lua.
func main()
{
    s = 0;
    for (i = 0; i < 1200000; i++)
        s = (s + i * 7) % 1000003;
    println(s);
}
