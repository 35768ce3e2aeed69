#!func f(n) { return f(n + 1); }
func main() { f(0); }