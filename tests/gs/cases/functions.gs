// Functions: parameters, missing arguments, results, recursion, call().
func fact(n) { if (n <= 1) return 1; return n * fact(n - 1); }
func fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
func two(a, b) { return typeof(b); }
func none() { }
func early(x) { if (x) return 1; }
func setref(r) { *r = 42; }
func append(r, v) { n = sizeof(*r); tabadd(r, 1); (*r)[n] = v; }
func later;

func main()
{
    println(fact(10), " ", fib(15), " ", two(1), " ", two(1, 2));
    println(none(), " ", early(0), " ", early(1));
    v = 0;
    setref(&v);
    println(v);
    t = {};
    (t):append(1);
    (t):append("two");
    println(t);
    println(call(5, gs_fid("fact")), " ", call(gs_fid("later")));
    print("chain:", 1, 2.0, "three", {4}, NUL);
    println();
}

func later() { return "later"; }
