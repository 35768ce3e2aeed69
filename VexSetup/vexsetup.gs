// vexsetup.gs: the setup's pages (resource 110, type SCRIPT, after the
// shared helpers of VexCommon/vexui.gs).
//
// The program compiles this text at start, registers its natives and runs
// "main();". For now two placeholder pages in the setup's look: the frame,
// the title, a text, a button to the other page and the close button.
//
// Resources: bitmaps "#107" (frame, 100 x 100, nine-sliced with borders 2),
// "#104" (title, 194 x 56, white is its key colour), "#105" (button, the
// normal and the pressed 100 x 32 frame side by side, its left part drawn
// unscaled), "#106" (check box, the unchecked and the checked 18 x 18 box
// side by side).

var g_reschk;

func LoadResources()
{
    g_resbak = ResBitmap("#107");
    g_restit = ResBitmap("#104");
    g_resbut = ResBitmap("#105");
    g_reschk = ResBitmap("#106");
    g_resfnt1 = ResFont("Courier New", 11, 22, BOLD | QUALITY);
    g_resfnt2 = ResFont("Arial", 12, 28, BOLD | QUALITY);
    g_resfnt3 = ResFont("Arial", 6, 16, QUALITY);
    g_resfnt4 = ResFont("Arial", 6, 16, BOLD | QUALITY);
    g_butstretch = 0;
}

// A check box that toggles when clicked.
func button_check(x, y)
{
    i = ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, x, y, x + 18, y + 18);
    ItemSet(IIIMGRES, g_reschk);
    ItemSet(IIIMGMAP + 2, 18, 18);
    ItemSet(IIBUTCHECK, 1);
    return i;
}

func PageOne()
{
    DlgClear();
    background_img();
    textbox("Game Setup", 24, 100, 200, 40, g_resfnt2);
    textbox("Welcome to Vexmoor.\n"
            "The setup's pages are on their way; this one\n"
            "shows how they will look.\n", 24, 140, 350, 200, g_resfnt3);
    button_next("next", 16, 352, 100, "PageTwo();");
    DlgRepaint();
}

func PageTwo()
{
    DlgClear();
    background_img();
    textbox("Game Setup", 24, 100, 200, 40, g_resfnt2);
    textbox("Pages replace each other inside one window.\n"
            "The box below is ticked and cleared by a click.\n", 24, 140, 350, 200, g_resfnt3);
    textbox("a check box", 48, 200, 200, 32, g_resfnt3);
    button_check(24, 200);
    ItemSet(IIBUTPRESSED, 1);
    button_next("back", 16, 352, 100, "PageOne();");
    DlgRepaint();
}

func main()
{
    LoadResources();
    DlgOpen("Vexmoor Setup", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1);
    PageOne();
}
