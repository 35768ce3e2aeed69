// Statements in a row that the machine may run as one register run: a
// loop's body, its step and its condition; stores that follow jumps; a
// later statement whose operand changes type between passes (the run
// keeps the statements before it); steps of ints and floats by one; each
// comparison with the JZ after it, its right operand a value, a local, a
// constant or a global, taken and not.
#def LIMIT 12
var g;

func body(d)
{
    a = 0;
    for (i = 0; i < 4; i++) {
        a = a + i;
        c = d * d;
        a = a * 2;
    }
    return a;
}

func compares(x, y)
{
    n = 0;
    if (x < y) n = n + 1;
    if (x <= 3) n = n + 2;
    if (x > LIMIT) n = n + 4;
    if (x + 1 >= y * 2) n = n + 8;
    if (x == y) n = n + 16;
    if (x != 5) n = n + 32;
    return n;
}

func main()
{
    s = 0;
    k = 0;
    for (i = 0; i < 20; i++) {
        s = s + i * 3;
        k++;
        g = s % 7;
    }
    println(s, " ", k, " ", g);
    // The second statement of the body on ints, then on floats.
    println(body(3), " ", body(2.5), " ", body(4));
    f = 0.5;
    for (j = 10; j > 0; j--) {
        f++;
        f--;
        f++;
    }
    println(f, " ", j);
    for (x = 0; x < 15; x += 3) print(compares(x, 4), " ", compares(x, x), "|");
    println();
    // A do-while loop, and a loop left by break.
    m = 0;
    t = 1;
    do {
        m = m + t;
        t = t * 2;
    } while (t < 1000);
    println(m, " ", t);
    while (1) {
        m = m - t;
        t = t / 2;
        if (t < 3) break;
    }
    println(m, " ", t);
    // A while loop whose body ends in a store, its condition on a global.
    g = 0;
    w = 0;
    while (g < LIMIT) {
        w = w + g * g;
        g = g + 1;
    }
    println(w, " ", g);
}
