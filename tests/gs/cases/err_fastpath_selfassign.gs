// A string local assigned from itself minus an int.
func main()
{
    s = "abc";
    s = s + "d";
    println(s);
    s = s - 1;
    println(s);
}
