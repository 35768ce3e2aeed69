// The included file calls back into this one, and this one calls what it
// defines.
#include "included.gs"

func main() { from_included(); }
func from_includer() { println("back"); }
