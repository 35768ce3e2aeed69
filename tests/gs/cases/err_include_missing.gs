#include "no_such_include.gsi"
func main() { println("not reached"); }
