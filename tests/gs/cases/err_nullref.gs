// A declared reference global holds a null reference.
ref r;
func main()
{
    println(tabsize(r));
}
