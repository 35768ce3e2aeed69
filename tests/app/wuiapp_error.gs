// main fails before it opens its dialog.
func main(page)
{
    error("no dialog today");
    DlgOpen("WUIApp test", WS_POPUP, -1, -1, 400, 400);
}
