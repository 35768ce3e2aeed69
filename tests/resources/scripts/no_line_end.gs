// A part whose last line, this one, has no line end: the part after it
// must still begin on a line of its own.