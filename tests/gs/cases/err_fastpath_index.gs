// A table read past its end at an int local.
func main()
{
    t = {10, 20, 30};
    s = 0;
    for (i = 0; i <= 3; i++) {
        s = s + t[i];
        println(s);
    }
}
