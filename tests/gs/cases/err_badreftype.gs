// Indexing an int as if it were a table.
func main()
{
    n = 1;
    x = n[0];
}
