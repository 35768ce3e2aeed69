// A page script that compiles alone but not after the shared helpers:
// line 5 defines a helper they already define.
var g_page;

func textbox(text, x, y, w, h, font) { g_page = text; }
