// Control flow: if, loops, break, continue, goto, conditional expressions.
func main()
{
    for (i = 0; i < 10; i++) {
        if (i == 2) continue;
        if (i == 6) break;
        print(i, " ");
    }
    println();
    j = 0;
    while (j < 3) { print("w", j); j++; }
    println();
    do { print("d", j); j--; } while (j > 0)
    println();
    do j++; while (j < 0);
    println(j);
    for (a = 0; a < 3; a++)
        for (b = 0; b < 3; b++) {
            if (b > a) break;
            print(a, b, " ");
        }
    println();
    if (0) println("no"); else if (1) println("else-if"); else println("no");
    if (1) if (0) println("no"); else println("inner else");
    k = 0;
again:
    k++;
    if (k < 4) goto again;
    println("k=", k);
    goto skip;
    println("skipped");
skip:
    println((k > 3) ? "big" : "small", " ", k ? (k == 4) ? "four" : "other" : "zero");
    {
        ;
        println("block");
    }
}
