// Included by includer.gs.
func from_included() { from_includer(); }
