func main()
{
    println("start");
    error("oops");
    println("not reached");
}
