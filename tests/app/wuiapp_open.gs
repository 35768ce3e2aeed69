// main records the page it was asked for, opens its dialog and closes it
// again: the program ends when the message loop has closed the window.
func main(page)
{
    Record(page);
    DlgOpen("WUIApp test", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1);
    DlgClose();
}
