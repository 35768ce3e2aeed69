func main()
{
    goto nowhere;
}
