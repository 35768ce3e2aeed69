// Random numbers and time: only properties that hold for any generator.
func main()
{
    gs_srand(7);
    a = gs_rand(1000);
    gs_srand(7);
    println(a == gs_rand(1000), " ", gs_rand(0), " ", gs_rand(1));
    ok = 1;
    for (i = 0; i < 200; i++) {
        r = gs_rand(10);
        if (r < 0 || r >= 10) ok = 0;
        f = gs_frand(1.0);
        if (f < 0.0 || f > 0.0999) ok = 0;
    }
    println(ok, " ", gs_frand(0.0), " ", typeof(t), " ");
    t = gs_time();
    println(typeof(t), " ", gs_time() - t >= 0, " ", gs_frand(2), " ", gs_rand(1.5));
}
