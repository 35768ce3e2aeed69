// A library function called without its argument.
func main()
{
    tabsize();
}
