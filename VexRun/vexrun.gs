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
// borders 1 and stretched to each button's width), "#107" (check box, the
// unchecked and the checked 18 x 18 box side by side).
//
// The player's settings are the player's: opening the settings page adds
// the keys "vex.ini" lacks (with their defaults) and changes nothing else;
// only "save" writes the options the page edits. A screen size that is not
// in the list is one more step of the screen option's cycle.
//
// "vexrun.exe uninstall /S" uninstalls unattended, with no window, keeping
// the saved games; its log is vexrun.log in the current folder. It ends
// with one of the SILENT_* codes.

var g_iibut, g_iikeep;
var g_inivideo;
var g_screencnt, g_screenlst, g_screenown;
var g_optioncnt, g_option, g_optionsize;
var g_sound;
var g_keepsaves, g_left, g_leftwhy;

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

// Why "AppDel" left something ("AppDelReason").
#def DEL_ABSENT 0
#def DEL_INUSE 1
#def DEL_DENIED 2
#def DEL_NOTEMPTY 3

// How many names of what could not be removed the page shows.
#def LEFT_SHOWN 3

// How an unattended uninstall ends (the process's exit code).
#def SILENT_DONE 0
#def SILENT_RUNNING 1
#def SILENT_LEFT 2
#def SILENT_NOBATCH 3

func LoadResources()
{
    g_resbak = ResBitmap("#106");
    g_restit = ResBitmap("#104");
    g_resbut = ResBitmap("#105");
    g_reschk = ResBitmap("#107");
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
    ItemSet(IIDEFAULT, 1);
    button_next("config", 32, 209, 80, "PageConfig();");
    button_next("uninstall", 32, 257, 110, "PageUninstall();");
    button_next("exit", 32, 305, 60, "DlgClose();");
    DlgRepaint();
}

// The saved games stay unless the player unticks "keep my saved games".
func PageUninstall()
{
    DlgClear();
    background_img();
    textbox("Game uninstall", 24, 100, 200, 40, g_resfnt2);
    textbox("The uninstaller will remove game files,\n"
            "shortcuts and game directory from your hard disk.\n"
            "However, if some files still persist, it is safe\n"
            "for you to delete them manually at any time.\n", 24, 140, 350, 200, g_resfnt3);
    g_iikeep = button_check(24, 280);
    ItemSet(IIBUTPRESSED, 1);
    textbox("keep my saved games", 48, 280, 200, 32, g_resfnt3);
    textbox("Are you shure you want to proceed ?", 24, 314, 350, 20, g_resfnt4);
    button_next("yes", 24, 344, 60, "UninstallStart();");
    ItemSet(IIDEFAULT, 1);
    button_next("no", 100, 344, 60, "PageMain();");
    DlgRepaint();
}

// The settings page: one text button per option, each click steps its
// value; the captions are set by ConfigDisplay. Opening the page reads the
// settings file and adds the keys it lacks (a missing file is created),
// changing none it has; "save" writes the options and stays on the page
// when the file cannot be written.
func PageConfig()
{
    DlgClear();
    background_img();
    g_iibut = button_txt("windowed", 24, 100, 140, 20, g_resfnt1, "ConfigSet(0);");
    button_txt("scale x1", 24, 124, 100, 20, g_resfnt1, "ConfigSet(1);");
    button_txt("filter on", 24, 148, 120, 20, g_resfnt1, "ConfigSet(2);");
    button_txt("screen", 24, 172, 200, 20, g_resfnt1, "ConfigSet(3);");
    button_next("save", 24, 260, 60, "if (ConfigSave()) PageMain();");
    ItemSet(IIDEFAULT, 1);
    button_next("back", 24, 304, 60, "PageMain();");
    button_next("advanced", 24, 344, 100, "AppShell(`vex.ini`);PageMain();");
    ConfigLoad();
    ConfigComplete();
    ConfigDisplay();
}

// --- Settings file ---------------------------------------------------------------------

// Reads a section of the game's settings file into a table of pairs
// {key, value}: an integer default is read as a number, any other as text.
// A key the file lacks, or cannot give, keeps its default.
func IniLoad(section, pairs)
{
    n = tabsize(pairs);
    for (i = 0; i < n; i++) {
        if (typeof((*pairs)[i][1]) == 1)
            IniGetInt(section, (*pairs)[i][0], &(*pairs)[i][1]);
        else
            IniGetStr(section, (*pairs)[i][0], &(*pairs)[i][1]);
    }
}

// Writes the pairs {key, value} whose keys the section lacks (or holds
// empty), numbers as numbers and the rest as text; a key the file has keeps
// its value, whatever it is. 1 when everything was written.
func IniComplete(section, pairs)
{
    ok = 1;
    n = tabsize(pairs);
    for (i = 0; i < n; i++) {
        text = "";
        if (IniGetStr(section, (*pairs)[i][0], &text))
            continue;
        if (typeof((*pairs)[i][1]) == 1)
            ok = IniSetInt(section, (*pairs)[i][0], (*pairs)[i][1]) && ok;
        else
            ok = IniSetStr(section, (*pairs)[i][0], (*pairs)[i][1]) && ok;
    }
    return ok;
}

// --- Settings ---------------------------------------------------------------------------

// The defaults of the "VIDEO" section, in the file's order.
func VideoDefaults()
{
    return {
        {"adapter", 0}, {"windowed", 1}, {"bpp", 32}, {"width", 640}, {"height", 480},
        {"scale", 2}, {"filter", 0}, {"manual", 0}, {"refresh", 0},
        {"pfscr", "PF_X8R8G8B8"}, {"pfz", "PF_D16"}, {"pftexo", "PF_X8R8G8B8"},
        {"pftexa", "PF_A8R8G8B8"}, {"pftext", "PF_A8R8G8B8"}
    };
}

// The width and height of screen option i: a size of the list, or past its
// end the player's own size (g_screenown).
func ScreenWidth(i)
{
    if (i < g_screencnt)
        return g_screenlst[2 * i];
    return g_screenown[0];
}

func ScreenHeight(i)
{
    if (i < g_screencnt)
        return g_screenlst[2 * i + 1];
    return g_screenown[1];
}

// Reads the settings file and derives the options from it. A screen size
// that is not in the list is the player's own: one more step of the screen
// option, selected. A value out of its option's range selects the option's
// first value (which "save" alone writes).
func ConfigLoad()
{
    g_sound = 0;
    g_inivideo = VideoDefaults();
    IniGetInt("SOUND", "silent", &g_sound);
    IniLoad("VIDEO", &g_inivideo);
    g_option[OPTION_WINDOWED] = g_inivideo[VIDEO_WINDOWED][1];
    g_option[OPTION_SCALE] = g_inivideo[VIDEO_SCALE][1] - 1;
    g_option[OPTION_FILTER] = g_inivideo[VIDEO_FILTER][1];
    w = g_inivideo[VIDEO_WIDTH][1];
    h = g_inivideo[VIDEO_HEIGHT][1];
    g_option[OPTION_SCREEN] = g_screencnt;
    for (i = 0; i < g_screencnt; i++) {
        if (g_screenlst[2 * i] == w && g_screenlst[2 * i + 1] == h) {
            g_option[OPTION_SCREEN] = i;
            break;
        }
    }
    g_screenown = {w, h};
    g_optionsize[OPTION_SCREEN] = g_screencnt + ((g_option[OPTION_SCREEN] == g_screencnt) ? 1 : 0);
    for (i = 0; i < g_optioncnt; i++) {
        if (g_option[i] < 0 || g_option[i] >= g_optionsize[i])
            g_option[i] = 0;
    }
}

// Adds what the settings file lacks, with the defaults.
func ConfigComplete()
{
    defaults = VideoDefaults();
    sound = {{"silent", 0}};
    IniComplete("SOUND", &sound);
    IniComplete("VIDEO", &defaults);
}

// Writes the options the page edits (and what the file lacks); the other
// keys keep what the file has. When the file cannot be written the player
// is told and the page stays: 0.
func ConfigSave()
{
    screen = g_option[OPTION_SCREEN];
    ok = IniSetInt("VIDEO", "windowed", g_option[OPTION_WINDOWED]);
    ok = IniSetInt("VIDEO", "width", ScreenWidth(screen)) && ok;
    ok = IniSetInt("VIDEO", "height", ScreenHeight(screen)) && ok;
    ok = IniSetInt("VIDEO", "scale", g_option[OPTION_SCALE] + 1) && ok;
    ok = IniSetInt("VIDEO", "filter", g_option[OPTION_FILTER]) && ok;
    defaults = VideoDefaults();
    sound = {{"silent", 0}};
    ok = IniComplete("SOUND", &sound) && ok;
    ok = IniComplete("VIDEO", &defaults) && ok;
    if (!ok)
        MessageBox("The settings could not be saved:\nvex.ini cannot be written.", "Vexmoor",
                   MB_OK | MB_ICONERROR);
    return ok;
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
    w = ScreenWidth(screen);
    h = ScreenHeight(screen);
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
    ItemSet(IITEXT, "screen " + (str)ScreenWidth(screen) + "x" + (str)ScreenHeight(screen));
    DlgRepaint();
}

// --- Uninstall --------------------------------------------------------------------------

// The saved games and the hall of fame, which the uninstall may keep.
func Saves()
{
    return {"vex.sav", "vex.hof"};
}

// "yes": the uninstall, keeping the saved games when the box is ticked.
func UninstallStart()
{
    ItemSelect(g_iikeep);
    g_keepsaves = ItemGet(IIBUTPRESSED);
    Uninstall();
}

// Deletes one thing and notes what stays for a reason other than not being
// there (or, for the group's folder, holding the player's own files).
func UninstallDel(base, path, isfolder)
{
    if (AppDel(base, path, isfolder))
        return 1;
    why = AppDelReason();
    if (why != DEL_ABSENT && why != DEL_NOTEMPTY) {
        tabadd(&g_left, 1);
        g_left[tabsize(&g_left) - 1] = path;
        g_leftwhy = g_leftwhy | (1 << why);
    }
    return 0;
}

// Whether the list holds the text.
func Holds(list, text)
{
    n = tabsize(list);
    for (i = 0; i < n; i++) {
        if ((*list)[i] == text)
            return 1;
    }
    return 0;
}

// Removes the game's files from the installation folder (the saved games
// stay when the player keeps them), then, when none is left, the desktop
// shortcut, the Start menu group and the game's entry in the list of
// programs; g_left holds what stays.
func UninstallFiles()
{
    files = {"vex.exe", "fmod.dll", "vex.pak", "vex.mp3", "vex.ini", "readme.txt",
             "vex.hof", "vex.sav", "vex.log", "vexrun.log"};
    links = {"vexmoor95.lnk", "config.lnk", "uninstall.lnk", "readme.lnk", "website.url"};
    saves = Saves();
    g_left = {};
    g_leftwhy = 0;
    n = tabsize(&files);
    for (i = 0; i < n; i++) {
        if (!g_keepsaves || !Holds(&saves, files[i]))
            UninstallDel(0, files[i], 0);
    }
    if (tabsize(&g_left) == 0) {
        UninstallDel(1, "vexmoor95.lnk", 0);
        n = tabsize(&links);
        for (i = 0; i < n; i++)
            UninstallDel(2, "Vexmoor95\\" + links[i], 0);
        UninstallDel(2, "Vexmoor95", 1);
    }
    if (tabsize(&g_left) == 0)
        AppUnregister();
}

// The uninstall of the page's "yes" and "retry", and what happened.
func Uninstall()
{
    UninstallFiles();
    if (tabsize(&g_left) == 0)
        PageRemoved();
    else
        PageLeft();
}

// Everything is gone (but the saved games kept): "done" starts the batch
// that removes the launcher and its folder once the launcher has ended.
func PageRemoved()
{
    text = "Removing process compleated.\n";
    saves = Saves();
    kept = "";
    n = tabsize(&saves);
    for (i = 0; i < n; i++) {
        if (g_keepsaves && AppHasFile(saves[i]))
            kept = kept + ((kept == "") ? "" : ", ") + saves[i];
    }
    if (kept != "")
        text = text + "\nYour saved games (" + kept + ") were kept in\n" + AppFolder() + "\n";
    DlgClear();
    background_img();
    textbox("Game uninstall", 24, 100, 200, 40, g_resfnt2);
    textbox(text, 24, 140, 350, 200, g_resfnt3);
    button_next("done", 24, 344, 60, "UninstallDone();");
    ItemSet(IIDEFAULT, 1);
    DlgRepaint();
}

// The names of what stays, the first "shown" of them and how many more.
func LeftNames(shown)
{
    n = tabsize(&g_left);
    names = "";
    for (i = 0; i < n && i < shown; i++)
        names = names + (i ? ", " : "") + g_left[i];
    if (n > shown)
        names = names + " and " + (str)(n - shown) + " more";
    return names;
}

// Something could not be removed: the first few names, how many more, and
// why; the launcher, its folder and the shortcuts stay for another try.
func PageLeft()
{
    text = "Some files could not be removed:\n" + LeftNames(LEFT_SHOWN) + ".\n\n";
    if (g_leftwhy & (1 << DEL_INUSE))
        text = text + "The game is still running: close it and try again.\n";
    if (g_leftwhy & (1 << DEL_DENIED))
        text = text + "Some are read-only, or you may not delete them.\n";
    if (g_leftwhy & ~((1 << DEL_INUSE) | (1 << DEL_DENIED)))
        text = text + "Some could not be deleted.\n";
    text = text + "The game is still installed in\n" + AppFolder() + "\n";
    DlgClear();
    background_img();
    textbox("Game uninstall", 24, 100, 200, 40, g_resfnt2);
    textbox(text, 24, 140, 350, 200, g_resfnt3);
    button_next("done", 24, 344, 60, "DlgClose();");
    ItemSet(IIDEFAULT, 1);
    button_next("retry", 100, 344, 60, "Uninstall();");
    DlgRepaint();
}

// The batch that removes the launcher; when it cannot be started, the
// player is told what is left to delete by hand.
func UninstallDone()
{
    if (!AppDelExe())
        MessageBox("The uninstaller could not remove itself.\nYou may delete this folder yourself:\n" + AppFolder(),
                   "Vexmoor", MB_OK | MB_ICONEXCLAMATION);
    DlgClose();
}

// The unattended uninstall: the files (the saved games kept), the
// shortcuts and the entry, then the batch that removes the launcher.
func SilentUninstall()
{
    println("Vexmoor uninstall, unattended: removing the game from ", AppFolder());
    g_keepsaves = 1;
    g_left = {};
    g_leftwhy = 0;
    UninstallFiles();
    if (tabsize(&g_left) != 0) {
        println("uninstall failed: these could not be removed: ", LeftNames(tabsize(&g_left)), ".",
                (g_leftwhy & (1 << DEL_INUSE)) ? " The game is still running." : "");
        AppExit(SILENT_LEFT);
        return;
    }
    if (!AppDelExe()) {
        println("uninstall failed: the launcher cannot remove itself; delete ", AppFolder(), " yourself.");
        AppExit(SILENT_NOBATCH);
        return;
    }
    println("uninstall finished; the launcher and its folder go once it has ended.");
    AppExit(SILENT_DONE);
}

// Another copy of the launcher runs, or the last uninstall is finishing:
// say so (in a box, or unattended in the log) and end (1) without a page.
func AlreadyRunning(silent)
{
    running = AppInstance();
    if (running == 0)
        return 0;
    if (silent)
        println("uninstall failed: ", (running == 2) ? "an uninstall is finishing." : "the launcher is running.");
    else if (running == 2)
        MessageBox("Vexmoor is being uninstalled.\nPlease wait until that is finished.", "Vexmoor",
                   MB_OK | MB_ICONEXCLAMATION);
    else
        MessageBox("The Vexmoor launcher is already running.", "Vexmoor", MB_OK | MB_ICONEXCLAMATION);
    AppExit(SILENT_RUNNING);
    return 1;
}

func main(param)
{
    silent = param == 2 && AppSwitch("S") == 1;
    if (silent)
        AppLogAll();
    if (AlreadyRunning(silent))
        return;
    if (silent) {
        SilentUninstall();
        return;
    }
    LoadResources();
    g_sound = 0;
    g_inivideo = VideoDefaults();
    g_keepsaves = 1;
    g_left = {};
    g_leftwhy = 0;
    g_screencnt = 6;
    g_screenlst = {320, 200, 640, 400, 640, 480, 800, 600, 1024, 768, 1280, 1024};
    g_optioncnt = 4;
    g_optionsize = {2, 4, 2, g_screencnt};
    g_screenown = {0, 0};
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
