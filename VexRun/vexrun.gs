// vexrun.gs: the launcher's pages (resource 110, type SCRIPT, after the
// shared helpers of VexCommon/vexui.gs).
//
// The program compiles the text at start, registers its natives and runs
// "main(n);" with n = 0 for a plain start, 1 for "config", 2 for
// "uninstall". One 400 x 400 dialog shows one page at a time: the main page
// (run the game, its settings, uninstall, exit), the settings page (video
// options kept in the game's "vex.ini") and the uninstall page.
//
// Resources: bitmaps "#106" (frame, 100 x 100, nine-sliced with borders 2),
// "#104" (title, 194 x 56, white is its key colour), "#105" (button, the
// normal and the pressed 100 x 32 frame side by side, nine-sliced with
// borders 1 and stretched to each button's width).

var g_iibut;
var g_inivideo;
var g_screencnt, g_screenlst;
var g_optioncnt, g_option, g_optionsize;
var g_sound;

// Places of the keys the settings page edits in g_inivideo.
#def VIDEO_WINDOWED 1
#def VIDEO_WIDTH 3
#def VIDEO_HEIGHT 4
#def VIDEO_SCALE 5
#def VIDEO_FILTER 6

// The options of the settings page, their places in g_option.
#def OPTION_WINDOWED 0
#def OPTION_SCALE 1
#def OPTION_FILTER 2
#def OPTION_SCREEN 3

func LoadResources()
{
    g_resbak = ResBitmap("#106");
    g_restit = ResBitmap("#104");
    g_resbut = ResBitmap("#105");
    g_resfnt1 = ResFont("Courier New", 11, 22, BOLD | QUALITY);
    g_resfnt2 = ResFont("Arial", 12, 28, BOLD | QUALITY);
    g_resfnt3 = ResFont("Arial", 6, 16, QUALITY);
    g_resfnt4 = ResFont("Arial", 6, 16, BOLD | QUALITY);
    g_butstretch = 1;
}

// --- Pages ------------------------------------------------------------------------------

func PageMain()
{
    DlgClear();
    background_img();
    textbox("Game launcher", 24, 100, 200, 40, g_resfnt2);
    button_next("run", 32, 161, 50, "AppLaunch(`vex.exe`);DlgClose();");
    button_next("config", 32, 209, 80, "PageConfig();");
    button_next("uninstall", 32, 257, 110, "PageUninstall();");
    button_next("exit", 32, 305, 60, "DlgClose();");
    DlgRepaint();
}

func PageUninstall()
{
    DlgClear();
    background_img();
    textbox("Game uninstall", 24, 100, 200, 40, g_resfnt2);
    textbox("The uninstaller will remove game files,\n"
            "shortcuts and game directory from your hard disk.\n"
            "However, if some files still persist, it is safe\n"
            "for you to delete them manually at any time.\n", 24, 140, 350, 200, g_resfnt3);
    textbox("Are you shure you want to proceed ?", 24, 314, 350, 20, g_resfnt4);
    button_next("yes", 24, 344, 60, "Uninstall();");
    button_next("no", 100, 344, 60, "PageMain();");
    DlgRepaint();
}

// The settings page: one text button per option, each click steps its
// value; the captions are set by ConfigDisplay. Opening the page reads the
// settings file and writes it back at once, so that a missing file is
// created and a partial one completed.
func PageConfig()
{
    DlgClear();
    background_img();
    g_iibut = button_txt("windowed", 24, 100, 140, 20, g_resfnt1, "ConfigSet(0);");
    button_txt("scale x1", 24, 124, 100, 20, g_resfnt1, "ConfigSet(1);");
    button_txt("filter on", 24, 148, 120, 20, g_resfnt1, "ConfigSet(2);");
    button_txt("screen", 24, 172, 200, 20, g_resfnt1, "ConfigSet(3);");
    button_next("save", 24, 260, 60, "ConfigSave();PageMain();");
    button_next("back", 24, 304, 60, "PageMain();");
    button_next("advanced", 24, 344, 100, "AppShell(`vex.ini`);PageMain();");
    ConfigLoad();
    ConfigSave();
    ConfigDisplay();
}

// --- Settings ---------------------------------------------------------------------------

// Reads the settings file and derives the options from it. A screen size
// that is not in the list selects the first one; a value out of its
// option's range selects the option's first value.
func ConfigLoad()
{
    IniGetInt("SOUND", "silent", &g_sound);
    IniLoad("VIDEO", &g_inivideo);
    g_option[OPTION_WINDOWED] = g_inivideo[VIDEO_WINDOWED][1];
    g_option[OPTION_SCALE] = g_inivideo[VIDEO_SCALE][1] - 1;
    g_option[OPTION_FILTER] = g_inivideo[VIDEO_FILTER][1];
    g_option[OPTION_SCREEN] = 0;
    w = g_inivideo[VIDEO_WIDTH][1];
    h = g_inivideo[VIDEO_HEIGHT][1];
    for (i = 0; i < g_screencnt; i++) {
        if (g_screenlst[2 * i] == w && g_screenlst[2 * i + 1] == h) {
            g_option[OPTION_SCREEN] = i;
            break;
        }
    }
    for (i = 0; i < g_optioncnt; i++) {
        if (g_option[i] < 0 || g_option[i] >= g_optionsize[i])
            g_option[i] = 0;
    }
}

// Writes the options back into the table and the whole table, with the
// sound setting, into the settings file.
func ConfigSave()
{
    screen = g_option[OPTION_SCREEN];
    g_inivideo[VIDEO_WINDOWED][1] = g_option[OPTION_WINDOWED];
    g_inivideo[VIDEO_SCALE][1] = g_option[OPTION_SCALE] + 1;
    g_inivideo[VIDEO_FILTER][1] = g_option[OPTION_FILTER];
    g_inivideo[VIDEO_WIDTH][1] = g_screenlst[2 * screen];
    g_inivideo[VIDEO_HEIGHT][1] = g_screenlst[2 * screen + 1];
    IniSetInt("SOUND", "silent", g_sound);
    IniSave("VIDEO", &g_inivideo);
}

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

// --- Uninstall --------------------------------------------------------------------------

// Removes the game's files from the installation folder, the desktop
// shortcut and the Start menu group, then offers "done", which starts the
// batch that removes the launcher and its folder once the launcher has
// ended.
func Uninstall()
{
    files = {"vex.exe", "fmod.dll", "vex.pak", "vex.mp3", "vex.ini", "readme.txt",
             "vex.hof", "vex.sav", "vex.log", "vexrun.log"};
    links = {"vexmoor95.lnk", "config.lnk", "uninstall.lnk", "readme.lnk", "website.lnk"};
    deleted = 0;
    n = tabsize(&files);
    for (i = 0; i < n; i++)
        deleted += AppDel(0, files[i], 0);
    deleted += AppDel(1, "vexmoor95.lnk", 0);
    n = tabsize(&links);
    for (i = 0; i < n; i++)
        deleted += AppDel(2, "Vexmoor95\\" + links[i], 0);
    deleted += AppDel(2, "Vexmoor95", 1);

    DlgClear();
    background_img();
    textbox("Game uninstall", 24, 100, 200, 40, g_resfnt2);
    textbox("Removing process compleated.\n", 24, 140, 350, 200, g_resfnt3);
    button_next("done", 24, 344, 60, "AppDelExe(); DlgClose();");
    DlgRepaint();
}

func main(param)
{
    LoadResources();
    g_sound = 0;
    g_inivideo = {
        {"adapter", 0}, {"windowed", 1}, {"bpp", 32}, {"width", 640}, {"height", 480},
        {"scale", 2}, {"filter", 0}, {"manual", 0}, {"refresh", 0},
        {"pfscr", "PF_X8R8G8B8"}, {"pfz", "PF_D16"}, {"pftexo", "PF_X8R8G8B8"},
        {"pftexa", "PF_A8R8G8B8"}, {"pftext", "PF_A8R8G8B8"}
    };
    g_screencnt = 6;
    g_screenlst = {320, 200, 640, 400, 640, 480, 800, 600, 1024, 768, 1280, 1024};
    g_optioncnt = 4;
    g_optionsize = {2, 4, 2, g_screencnt};
    g_option = {0, 0, 0, 0};
    DlgOpen("Vexmoor", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1);
    if (param == 1)
        PageConfig();
    else if (param == 2)
        PageUninstall();
    else
        PageMain();
}
