// -c compiles only: main does not run.
func main() { println("not printed"); }
