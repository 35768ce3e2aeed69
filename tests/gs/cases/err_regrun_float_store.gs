// A float stretch stored into a local that holds an int: the store is
// refused where it is made, on its line.
func main()
{
    x = 1.5;
    k = 0;
    for (i = 0; i < 3; i++) {
        x = x * 2.0 + 0.5;
        println(x);
    }
    k = x * 2.0 +
        1.0;
    println(k);
}
