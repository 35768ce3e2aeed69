// Wrong numbers of arguments: warnings only.
func two(a, b) { return a + b; }

func main()
{
    n = strlen("a", "b");
    two(1, 2, 3);
    two(1);
    print();
    s = strsub("abc", 1, 1, 0);
}
