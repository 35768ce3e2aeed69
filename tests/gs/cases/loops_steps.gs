// Loops whose step (k++ or k--) and jump back to a condition of a local
// against a constant the machine may take as one step: conditions on the
// stepped local and on another one, counting down, `continue` onto the
// step, a body that changes the stepped local, nested loops, and a
// condition on a parameter that is a string.
func upto(w)
{
    k = 0;
    for (k = 0; w < 3; k++) w = w + 1;
    return k;
}

func main()
{
    s = 0;
    for (i = 0; i < 10; i++) s = s + i;
    println(s);
    for (i = 10; i > 0; i--) s = s - 1;
    println(s);
    j = 0;
    for (i = 0; j <= 6; i++) j = j + i;
    println(i, " ", j);
    c = 0;
    for (i = 0; i != 20; i++) {
        if (i % 3 == 0) continue;
        c++;
        if (i == 10) i = 15;
    }
    println(c);
    n = 0;
    for (a = 0; a < 4; a++)
        for (b = 5; b >= a; b--) n = n * 3 % 1009 + b;
    println(n);
    println(upto(0) + upto(-2));
    println(upto("x"));
}
