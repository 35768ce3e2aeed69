// Stretches of float arithmetic that the machine may take in registers,
// on the values where it must not: the same stretch on ints, on floats and
// in turn, float elements beside ints and one past the end,
// float globals read, compared and stored, every operator on two floats
// and on one, a comparison ending in its jump or its value, and stores
// into locals, elements and globals that held nul.
#def WIDTH 8.0
#def STEP 0.25
var total;

// The same stretches on ints and on floats in turn.
func sum3(a, b, c)
{
    d = a + b * c - a;
    e = d * d;
    return e - b;
}

// The element at i, scaled, or a note when the element is not a float.
func scaled(t, i)
{
    if (i >= sizeof(t)) return "past";
    if (typeof(t[i]) != 2) return "other";
    return t[i] * STEP + 1.0;
}

func ops(x, y)
{
    r = (x + y) * (x - y) / (y + 0.5) + x % 3.0 - -y;
    s = r;
    s++;
    s--;
    println(r, " ", s, " ", x < y, x <= y, x > y, x >= y, x == y, x != y, " ", x * 2.0 < y + 1.0);
    return r;
}

func main()
{
    println(sum3(2, 3, 4), " ", sum3(0.5, 1.5, 2.0), " ", sum3(-1, 2, 3));
    println(sum3(1.0, 0.5, 0.25), " ", sum3(7, 1, 1));
    p = {0.0, 1.5, 7, 4.5, "five"};
    for (i = 0; i < 7; i++) print(scaled(p, i), "|");
    println();
    x = 0.0;
    v = 1.0;
    n = 0;
    while (x < WIDTH) {
        x = x + v * STEP;
        v = v + STEP;
        if (x > WIDTH - 1.0) n++;
        total = x * 2.0;
    }
    println(x, " ", v, " ", n, " ", total);
    q = tab(3);
    for (i = 0; i < 3; i++) q[i] = (float)i + 0.5;
    for (i = 0; i < 3; i++) q[i] = q[i] * q[i] + WIDTH;
    println(q[0], " ", q[1], " ", q[2]);
    for (i = 0; i < 4; i++) ops(1.5 * (float)i, 2.0);
    w = 3.0;
    w = -w + WIDTH / 2.0;
    println(w, " ", w * w >= 1.0, " ", -(w + 1.0));
}
