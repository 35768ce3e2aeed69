func main()
{
twice:
    println("x");
twice:
    ;
}
