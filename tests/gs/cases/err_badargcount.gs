func one(a) { return a; }
func main()
{
    one(1, 2);
}
