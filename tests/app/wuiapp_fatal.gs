// main opens its dialog with one button whose command fails, and clicks it.
// The error's question answered "Yes" ends the program through its final
// handler, from inside the button's window message.
func main(page)
{
    DlgOpen("WUIApp test", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, 10, 10, 110, 40);
    ItemSet(IIBUTCMDTEXT, "error(\"the button fails\");");
    Click(50, 20);
}
