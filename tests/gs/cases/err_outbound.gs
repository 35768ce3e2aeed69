func main()
{
    t = {1};
    x = t[5];
}
