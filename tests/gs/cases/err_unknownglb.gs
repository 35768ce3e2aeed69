func main()
{
    x = var(12345);
}
