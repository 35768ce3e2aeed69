// vexrun.gs: the launcher's pages (resource 110, type SCRIPT).
//
// The program compiles this text at start, registers its natives and runs
// "main(n);" with n = 0 for a plain start, 1 for "config", 2 for
// "uninstall". For now two placeholder pages in the launcher's look: the
// frame, the title, a text, a button to the other page and the close button.
//
// Resources: bitmaps "#106" (frame, 100 x 100, nine-sliced with borders 2),
// "#104" (title, 194 x 56, white is its key colour), "#105" (button, the
// normal and the pressed 100 x 32 frame side by side, nine-sliced with
// borders 1).

var g_resfnt1, g_resfnt2, g_resfnt3, g_resfnt4;
var g_resbak, g_restit, g_resbut;
var g_start;

func LoadResources()
{
    g_resbak = ResBitmap("#106");
    g_restit = ResBitmap("#104");
    g_resbut = ResBitmap("#105");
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

// An image button 32 pixels high: the button bitmap nine-sliced, its edges
// repeated and its centre stretched smoothly, the caption centred.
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
    ItemSet(IIIMGMAP + 2, 100, 32);
    ItemSet(IIIMG9, 1);
    ItemSet(IIIMGWRAP, IIWRAP_STRETCH, IIWRAP_REPEAT, IIWRAP_REPEAT, IIWRAP_REPEAT, IIWRAP_REPEAT);
    ItemSet(IIIMGBORDER, 1, 1, 1, 1);
    ItemSet(IIIMGSTRETCHMODE, 1);
    ItemSet(IIBUTCMDTEXT, command);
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
    textbox("Game launcher", 24, 100, 200, 40, g_resfnt2);
    textbox("Welcome to Vexmoor.\n"
            "The launcher's pages are on their way; this one\n"
            "shows how they will look.\n", 24, 140, 350, 80, g_resfnt3);
    textbox("Started for: " + g_start, 24, 220, 350, 20, g_resfnt4);
    button_next("next page", 32, 257, 110, "PageTwo();");
    button_next("exit", 32, 305, 60, "DlgClose();");
    DlgRepaint();
}

func PageTwo()
{
    DlgClear();
    background_img();
    textbox("Second page", 24, 100, 200, 40, g_resfnt2);
    textbox("Pages replace each other inside one window.\n"
            "The option below turns red while it is pressed,\n"
            "as the settings will.\n", 24, 140, 350, 80, g_resfnt3);
    button_txt("an option", 24, 220, 140, 20, g_resfnt1, "DlgRepaint();");
    button_next("back", 32, 305, 60, "PageOne();");
    DlgRepaint();
}

func main(n)
{
    LoadResources();
    g_start = "run";
    if (n == 1) g_start = "config";
    if (n == 2) g_start = "uninstall";
    DlgOpen("Vexmoor", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1);
    PageOne();
}
