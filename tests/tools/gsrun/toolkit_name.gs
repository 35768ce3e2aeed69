// Line 3 defines a function with a toolkit native's name, which the
// programs refuse (REDECLARATION) as they register the toolkit first.
func ItemNew() { return 0; }
