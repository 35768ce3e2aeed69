// main ends the program with an exit code of its own, at once (page 0) or
// with its dialog open (page 1, "config"): no window is needed to end.
func main(page)
{
    Record(page);
    if (page == 1) {
        DlgOpen("WUIApp test", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
        DlgVisible(1);
        AppExit(5);
        return;
    }
    AppExit(4);
}
