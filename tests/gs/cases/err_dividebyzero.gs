func main()
{
    println(7 / 2);
    x = 1 % 0;
}
