// k++ on a local that holds a string: the report names INC and its line.
func main()
{
    for (k = 0; k < 2; k++) print(k);
    println();
    s = "a";
    s++;
    println("not reached");
}
