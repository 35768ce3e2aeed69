// Calls of functions defined further down, declared ahead, and called
// through a receiver: all are found.
func first, second;

func main()
{
    first(1);
    g = {};
    x = g:second();
    third();
}

func first(n) { println(n); }
func second(t) { tabadd(t, 1); }
func third() { first(3); }
