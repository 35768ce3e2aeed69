// vexui.gs: the page helpers both programs' scripts use.
//
// The build puts this text in front of each program's own script, and the
// two together are the program's resource 110 (type SCRIPT); nothing is
// included at run time. So the program's script may use everything here,
// and this text must not use anything of a program's script.
//
// Each program's LoadResources fills the globals below: the four fonts, the
// bitmaps of its frame, title, button and check box, and g_butstretch, the
// way its buttons lay the button bitmap out (see button_next).

var g_resfnt1, g_resfnt2, g_resfnt3, g_resfnt4;
var g_resbak, g_restit, g_resbut, g_reschk;
var g_butstretch;

// --- Items ------------------------------------------------------------------------------

// A button that is a w x h part of a bitmap: the normal frame at the left,
// the pressed one right of it.
func button_img(x, y, w, h, bitmap, command)
{
    i = ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    ItemSet(IIINTERACTIVE, 1);
    ItemSet(IIRECT, x, y, x + w, y + h);
    ItemSet(IIIMGRES, bitmap);
    ItemSet(IIIMGMAP + 2, w, h);
    ItemSet(IIBUTCMDTEXT, command);
    return i;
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

// A check box that toggles when clicked: the check box bitmap holds the
// unchecked and the checked 18 x 18 box side by side.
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

// An image button 32 pixels high with its caption centred. The button
// bitmap holds a normal and a pressed 100 x 32 frame side by side; with
// g_butstretch set, the frame is nine-sliced over any width (its edges
// repeated, its centre stretched smoothly), otherwise the left w x 32 of it
// is shown unscaled.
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
    if (g_butstretch) {
        ItemSet(IIIMGMAP + 2, 100, 32);
        ItemSet(IIIMG9, 1);
        ItemSet(IIIMGWRAP, IIWRAP_STRETCH, IIWRAP_REPEAT, IIWRAP_REPEAT, IIWRAP_REPEAT, IIWRAP_REPEAT);
        ItemSet(IIIMGBORDER, 1, 1, 1, 1);
        ItemSet(IIIMGSTRETCHMODE, 1);
    } else {
        ItemSet(IIIMGMAP + 2, w, 32);
    }
    ItemSet(IIBUTCMDTEXT, command);
    return i;
}

// The frame of every page, three items: the frame bitmap (drawn at the
// page's size, its 2-unit border sliced off) over the whole 400 x 400 dialog, the title keyed on white, and the close
// button "Q", the page's cancel button (Esc, Alt+F4). Each page marks its
// forward button as its default (IIDEFAULT: Enter).
func background_img()
{
    ItemNew();
    ItemSet(IITYPE, IITYPE_IMG);
    ItemSet(IIX2, 400, 400);
    ItemSet(IIIMGRES, g_resbak);
    ItemSet(IIIMGMAP + 2, 400, 400);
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
    ItemSet(IICANCEL, 1);
}
