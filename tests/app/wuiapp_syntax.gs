// A script that does not compile: no main, no dialog.
func main(page)
{
    DlgOpen("WUIApp test", WS_POPUP, -1, -1, 400, 400;
}
