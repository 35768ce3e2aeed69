// fib: recursive Fibonacci; calls, comparisons and integer arithmetic.
// Pair: lua/fib.lua.
func fib(n)
{
    if (n < 2) return n;
    return fib(n - 1) + fib(n - 2);
}

func main()
{
    println(fib(28));
}
