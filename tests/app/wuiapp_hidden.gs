// A script that leaves nothing on the screen. Page 0: main opens its
// dialog and fails before it shows it (the error answered "No"). Page 1
// ("config"): main shows its dialog beside a hidden second one, and the
// shown one's button closes it. Either way the program ends, and the
// hidden dialog is closed with it.
var g_main;

func Page()
{
    ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, 10, 10, 110, 40);
    ItemSet(IIBUTCMDTEXT, "Record(1); DlgSelect(g_main); DlgClose();");
}

func main(page)
{
    g_main = DlgOpen("WUIApp test", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    Page();
    if (page == 0)
        error("the page fails before it is shown");
    DlgVisible(1);
    DlgOpen("hidden", WS_POPUP, 0, 0, 100, 100);
    Page();
    Click(50, 20);
}
