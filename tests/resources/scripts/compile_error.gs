// A page script that parses but does not compile: line 6 defines a
// function with the name of a global.
var g_page;

func main() { PageOne(); }
func g_page() { DlgClear(); }
