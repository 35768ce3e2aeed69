// A button whose command presses the button again, inside itself: the
// commands nest until the toolkit refuses the next one, an error of the
// script (answered "No") that stops the whole chain of commands. The
// second button, clicked next, closes the dialog.
var g_depth;

func Button(x, command)
{
    ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, x, 10, x + 100, 40);
    ItemSet(IIBUTCMDTEXT, command);
}

func Deeper()
{
    g_depth++;
    Record(g_depth);
    Press(50, 20);
    Record(100 + g_depth);
}

func main(page)
{
    g_depth = 0;
    DlgOpen("WUIApp test", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    Button(10, "Deeper();");
    Button(150, "Record(1000); DlgClose();");
    DlgVisible(1);
    Click(50, 20);
    Click(200, 20);
}
