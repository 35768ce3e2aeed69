// A page script that does not parse: line 6 closes a call twice.
func main()
{
    LoadResources();
    DlgOpen("Vexmoor", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1));
    PageOne();
}
