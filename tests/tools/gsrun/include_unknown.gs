// The included file's line 3 calls a function nobody defines.
#include "included_unknown.gs"

func main() { helper(); }
