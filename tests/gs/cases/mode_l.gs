// -l lists the compiled functions and the globals.
#def LIMIT 3
int count;
func add(a, b) { s = "sum"; return a + b; }
