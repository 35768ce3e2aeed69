// Loop conditions that compare a stretch of int arithmetic with a global:
// one holding an int runs, one holding a table stops the script with the
// error of the comparison at its line.
var g_bound, g_table;

func main()
{
    g_bound = 9;
    g_table = {1, 2};
    n = 0;
    for (i = 0; i * 2 + 1 < g_bound; i++) n++;
    println(n);
    for (i = 0;
         i * 2 + 1 < g_table; i++)
        n++;
    println("not reached");
}
