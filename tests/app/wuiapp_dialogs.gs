// Two top-level dialogs, or one that a button closes and opens anew; the
// test clicks their buttons as a player would, each button at (10, 10,
// 110, 40). Page 0: "wuiapp first"'s button closes "wuiapp second", and,
// clicked again, its own dialog. Page 1 ("config"): "wuiapp first"'s button
// closes its own dialog, the main one; "wuiapp second"'s then closes that.
// Page 2 ("uninstall"): "wuiapp first"'s button closes its dialog and opens
// "wuiapp again", whose button closes that. The program must run until the
// last dialog on the screen closes. Each command chooses its dialog: the
// current one is the script's, not the clicked one's.
var g_first, g_second, g_step;

func Open(title, x, command)
{
    dlg = DlgOpen(title, WS_POPUP | WS_CLIPCHILDREN, x, 10, 200, 100);
    ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, 10, 10, 110, 40);
    ItemSet(IIBUTCMDTEXT, command);
    DlgVisible(1);
    return dlg;
}

func Close(dlg)
{
    DlgSelect(dlg);
    DlgClose();
}

func FirstStep()
{
    g_step++;
    Record(g_step);
    if (g_step == 1)
        Close(g_second);
    else
        Close(g_first);
}

func Reopen()
{
    Record(1);
    Close(g_first);
    g_second = Open("wuiapp again", 10, "Record(2); Close(g_second);");
}

func main(page)
{
    g_step = 0;
    if (page == 0) {
        g_first = Open("wuiapp first", 10, "FirstStep();");
        g_second = Open("wuiapp second", 300, "Record(9);");
    } else if (page == 1) {
        g_first = Open("wuiapp first", 10, "Record(1); Close(g_first);");
        g_second = Open("wuiapp second", 300, "Record(2); Close(g_second);");
    } else {
        g_first = Open("wuiapp first", 10, "Reopen();");
    }
}
