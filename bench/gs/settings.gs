// settings: the launcher's settings logic, ConfigSet and ConfigDisplay as
// VexRun/vexrun.gs has them, stepping every option in turn. The natives
// they call (ItemSelect, ItemSet, DlgRepaint) are stand-ins that fold the
// captions into a checksum. Pair: lua/settings.lua.

#def OPTION_WINDOWED 0
#def OPTION_SCALE 1
#def OPTION_FILTER 2
#def OPTION_SCREEN 3
#def IITEXT 1

var g_iibut;
var g_screencnt, g_screenlst;
var g_optioncnt, g_option, g_optionsize;
var g_selected, g_check, g_repaints;

// --- Stand-ins for the dialog's natives -------------------------------------------------

func ItemSelect(item)
{
    g_selected = item;
}

func ItemSet(what, text)
{
    n = strlen(text);
    g_check = (g_check * 7 + g_selected * 131 + what + n * 31 + text[[n - 1]]) % 1000003;
}

func DlgRepaint()
{
    g_repaints++;
}

// --- From VexRun/vexrun.gs ----------------------------------------------------------------

// Steps option opt to its next value, after the last back to the first.
// The scale must fit the screen size, at 320 x 200 per unit; when it does
// not, it falls back to x1.
func ConfigSet(opt)
{
    g_option[opt]++;
    if (g_option[opt] >= g_optionsize[opt])
        g_option[opt] = 0;
    screen = g_option[OPTION_SCREEN];
    w = g_screenlst[2 * screen];
    h = g_screenlst[2 * screen + 1];
    scale = g_option[OPTION_SCALE] + 1;
    if (320 * scale > w || 200 * scale > h)
        g_option[OPTION_SCALE] = 0;
    ConfigDisplay();
}

// Shows each option's value on its button.
func ConfigDisplay()
{
    screen = g_option[OPTION_SCREEN];
    ItemSelect(g_iibut + OPTION_WINDOWED);
    ItemSet(IITEXT, g_option[OPTION_WINDOWED] ? "windowed" : "full screen");
    ItemSelect(g_iibut + OPTION_SCALE);
    ItemSet(IITEXT, "scale x" + (str)(g_option[OPTION_SCALE] + 1));
    ItemSelect(g_iibut + OPTION_FILTER);
    ItemSet(IITEXT, "filter " + (g_option[OPTION_FILTER] ? "on" : "off"));
    ItemSelect(g_iibut + OPTION_SCREEN);
    ItemSet(IITEXT, "screen " + (str)g_screenlst[2 * screen] + "x" + (str)g_screenlst[2 * screen + 1]);
    DlgRepaint();
}

func main()
{
    g_iibut = 10;
    g_screencnt = 6;
    g_screenlst = {320, 200, 640, 400, 640, 480, 800, 600, 1024, 768, 1280, 1024};
    g_optioncnt = 4;
    g_optionsize = {2, 4, 2, g_screencnt};
    g_option = {0, 0, 0, 0};
    g_check = 0;
    g_repaints = 0;
    for (i = 0; i < 30000; i++)
        ConfigSet((i * 5) % 7 % g_optioncnt);
    println(g_check, " ", g_repaints, " ", g_option);
}
