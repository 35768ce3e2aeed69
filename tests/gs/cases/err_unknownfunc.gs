// Called but never defined.
func main()
{
    println("calling");
    undefined(1);
}
