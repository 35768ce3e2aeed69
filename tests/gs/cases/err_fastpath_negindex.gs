// A table written at a negative int local.
func main()
{
    t = {10, 20, 30};
    for (i = 2; i > -3; i--) t[i] = i;
    println(t[0]);
}
