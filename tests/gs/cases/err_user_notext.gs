func main()
{
    error(1, 2);
}
