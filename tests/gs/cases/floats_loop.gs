// Floats in a loop: each operator on two floats and on one, the compares
// into their jumps, a float local stepped and compounded, a remainder;
// the same operators in every pass, so each runs on the loop's own path.
func main()
{
    x = 0.5;
    t = 10.0;
    for (i = 0; i < 6; i++) {
        d = t - x;
        p = x * 2.0;
        q = t / 4.0;
        m = t % 3.0;
        println(d, " ", p, " ", q, " ", m, " ", -x, " ",
                x < 2.0, x <= 1.5, x > 1.5, x >= 2.5, x == 1.5, x != 1.5);
        if (x < 1.0)
            println("below one");
        else if (x >= 2.0)
            println("two or more");
        x++;
        t--;
        x -= 0.5;
        t *= 1.5;
    }
    y = 0.25;
    y--;
    println(y, " ", 1.0 == 1.0, " ", 2.0 != 2.0);
}
