// vexsetup.gs: the setup's pages (resource 110, type SCRIPT).
//
// The program compiles this text at start, registers its natives and runs
// "main();". For now two placeholder pages in the setup's look: the frame,
// the title, a text, a button to the other page and the close button.
//
// Resources: bitmaps "#107" (frame, 100 x 100, nine-sliced with borders 2),
// "#104" (title, 194 x 56, white is its key colour), "#105" (button, the
// normal and the pressed 100 x 32 frame side by side, drawn unscaled),
// "#106" (check box, the unchecked and the checked 18 x 18 box side by side).

var g_resfnt1, g_resfnt2, g_resfnt3, g_resfnt4;
var g_resbak, g_restit, g_resbut, g_reschk;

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
}

// A text button: black text, red while pressed.
func button_txt(text, x, y, w, h, font, command)
{
    i = ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, x, y, x + w, y + h);
    ItemSet(IITEXT, text);
    ItemSet(IITXTRES, font);
    ItemSet(IICOLOR, 0x000000, 0x0000ff);
    ItemSet(IIBUTCMDTEXT, command);
    return i;
}

// Black text that wraps inside its rectangle.
func textbox(text, x, y, w, h, font)
{
    i = ItemNew();
    ItemSet(IITYPE, IITYPE_TEXT);
    ItemSet(IIRECT, x, y, x + w, y + h);
    ItemSet(IITEXT, text);
    ItemSet(IITXTRES, font);
    ItemSet(IICOLOR, 0x000000);
    ItemSet(IITXTSINGLELINE, 0);
    return i;
}

// An image button 32 pixels high: the left w x 32 of a button frame, unscaled,
// with the caption centred.
func button_next(text, x, y, w, command)
{
    i = ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, x, y, x + w, y + 32);
    ItemSet(IITEXT, text);
    ItemSet(IITXTALIGN, IIALIGN_CENTERX | IIALIGN_CENTERY);
    ItemSet(IITXTRES, g_resfnt1);
    ItemSet(IICOLOR, 0x000000, 0x000000);
    ItemSet(IIIMGRES, g_resbut);
    ItemSet(IIIMGMAP + 2, w, 32);
    ItemSet(IIBUTCMDTEXT, command);
    return i;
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

// The frame of every page: the window frame stretched over the whole
// dialog, the title keyed on white, and the close button.
func background_img()
{
    ItemNew();
    ItemSet(IITYPE, IITYPE_IMG);
    ItemSet(IIX2, 400, 400);
    ItemSet(IIIMGRES, g_resbak);
    ItemSet(IIIMGMAP + 2, 100, 100);
    ItemSet(IIIMG9, 1);
    ItemSet(IIIMGWRAP, IIWRAP_STRETCH, IIWRAP_STRETCH, IIWRAP_STRETCH, IIWRAP_STRETCH, IIWRAP_STRETCH);
    ItemSet(IIIMGBORDER, 2, 2, 2, 2);

    ItemNew();
    ItemSet(IITYPE, IITYPE_IMG);
    ItemSet(IIRECT, 23, 23, 217, 79);
    ItemSet(IIIMGRES, g_restit);
    ItemSet(IIIMGMAP + 2, 194, 56);
    ItemSet(IIIMGBLEND, IIBLEND_COLORKEY);
    ItemSet(IICOLOR + 3, 0xffffff);

    button_txt("Q", 370, 6, 20, 22, g_resfnt2, "DlgClose();");
    ItemSet(IITXTALIGN, IIALIGN_CENTERX | IIALIGN_CENTERY);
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
