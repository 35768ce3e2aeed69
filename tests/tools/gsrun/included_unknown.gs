// Included by include_unknown.gs.
func helper()
{ nowhere(1, 2); }
