// vexsetup.gs: the setup's pages (resource 110, type SCRIPT, after the
// shared helpers of VexCommon/vexui.gs).
//
// The program compiles this text at start, registers its natives and runs
// "main();". One 400 x 400 dialog leads through the pages about, path,
// copy, done (or error); each page clears the dialog and builds its items
// anew.
//
// Resources: bitmaps "#107" (frame, 100 x 100, nine-sliced with borders 2),
// "#104" (title, 194 x 56, white is its key colour), "#105" (button, the
// normal and the pressed 100 x 32 frame side by side, its left part drawn
// unscaled), "#106" (check box, the unchecked and the checked 18 x 18 box
// side by side).
//
// The copy natives read g_path (the destination folder, no trailing
// backslash), g_files (pairs of file name and bar pixels; the pixels add up
// to 350, the inner width of the bar's frame), g_keep (files that stay as
// they are when the destination has them: the player's settings over a
// reinstall) and g_sums (the kit's list, KitSums(), which the build makes
// from the kit: a kit that differs from it is refused), and call back
// UpdateCopyName, UpdateCopyBar and FinishCopy while they copy.
//
// "vexsetup.exe /S" installs unattended, with no window: to C:\Vexmoor95,
// or to the folder of "/D=FOLDER" (the last argument, blanks allowed), with
// the desktop shortcut and the Start menu group, starting nothing; its log
// is vexsetup.log in the current folder. It ends with one of the SILENT_*
// codes.

var g_iitxt, g_iinext, g_iibar, g_barsize;
var g_required, g_free;
var g_path, g_files, g_keep, g_sums;
var g_silent;

#def SITE "http://vexmoor.example.com"

// How an unattended setup ends (the process's exit code).
#def SILENT_DONE 0
#def SILENT_RUNNING 1
#def SILENT_NOROOM 2
#def SILENT_NOCOPY 3
#def SILENT_NOLINKS 4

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

// The frame and the title every page starts with.
func PageBegin()
{
    DlgClear();
    background_img();
    textbox("Game Setup", 24, 100, 200, 40, g_resfnt2);
}

// --- Pages ------------------------------------------------------------------------------

func PageAbout()
{
    PageBegin();
    textbox("Before you procede consider a few things about this game:\n"
            "1. Vexmoor 95 is a free fan-made game inspired by \n"
            "\"Vexmoor\", the game I wrote as a student in 1993.\n"
            "2. Most of the graphics and sounds are captured from\n"
            "other games and I only take credit for placing them together.\n"
            "3. This version is almost identical with the one I made\n"
            "back in 1995. Some informations provided on the ingame\n"
            "\"About\" page are now obsolete. For updated contact info,\n"
            "check the readme.txt file or visit my web site:\n",
            24, 140, 350, 200, g_resfnt3);
    button_txt(SITE, 24, 290, 200, 40, g_resfnt4, "OpenSite();");
    button_next("next", 16, 352, 100, "PagePath();");
    ItemSet(IIDEFAULT, 1);
    DlgRepaint();
}

func PagePath()
{
    PageBegin();
    textbox("Please choose the installation path.\n"
            "The setup will copy the game files to this location.\n"
            "The game requires " + (str)g_required + "MB free space on the destination drive.",
            24, 140, 350, 200, g_resfnt3);
    textbox("Current free space:", 24, 206, 350, 200, g_resfnt3);
    textbox("Current selected path:", 24, 222, 350, 200, g_resfnt3);
    // The free-space value, then the path: the value is item g_iitxt - 1.
    textbox("unknown", 140, 206, 200, 80, g_resfnt4);
    g_iitxt = textbox(g_path, 24, 238, 350, 60, g_resfnt4);
    button_next("browse", 16, 312, 100, "BrowsePath();");
    g_iinext = button_next("next", 16, 352, 100, "PageCopy();");
    ItemSet(IIDEFAULT, 1);
    CheckFreeSpace();
    DlgRepaint();
}

// Copies the files with the bar growing; the forward button waits until
// FinishCopy frees it. A failed copy ends on the error page.
func PageCopy()
{
    if (g_path == "invalid path") {
        MessageBox("Invalid install path.\nPlease select a valid one.", "Vexmoor 95", MB_OK | MB_ICONERROR);
        return;
    }
    PageBegin();
    textbox("Please whait while setup is copying game files.", 24, 140, 350, 200, g_resfnt3);
    ItemNew();
    ItemSet(IITYPE, IITYPE_RECT);
    ItemSet(IIRECT, 23, 159, 375, 181);
    // The bar: from no width to 350 pixels (IIBARMAX: screen readers hear
    // its width as a percentage); its name line is item g_iibar + 1.
    g_iibar = ItemNew();
    ItemSet(IITYPE, IITYPE_GRADIENT);
    ItemSet(IIRECT, 24, 160, 24, 180);
    ItemSet(IIBARMAX, 350);
    ItemSet(IICOLOR, 0x000040, 0x0000ff, 0x0000ff, 0x000040);
    g_barsize = 0;
    textbox("copying...", 24, 184, 350, 20, g_resfnt3);
    g_iinext = button_next("next", 16, 352, 100, "PageDone();");
    ItemSet(IIDEFAULT, 1);
    ItemSet(IITEXT, "wait");
    ItemSet(IIINTERACTIVE, 0);
    DlgRepaint();
    if (AppCopyFiles() == 0)
        PageError();
    else
        Register();
}

// The three check boxes are items g_iinext - 3 (desktop), - 2 (group) and
// - 1 (launch).
func PageDone()
{
    PageBegin();
    textbox("You can choose below to create a desktop shortcut\n"
            "and a program group in the Start menu.\n", 24, 140, 350, 200, g_resfnt3);
    textbox("create desktop shortcut", 48, 200, 200, 32, g_resfnt3);
    textbox("create program group", 48, 232, 200, 32, g_resfnt3);
    textbox("launch Vexmoor 95", 48, 264, 200, 32, g_resfnt3);
    button_check(24, 200);
    ItemSet(IIBUTPRESSED, 1);
    button_check(24, 232);
    ItemSet(IIBUTPRESSED, 1);
    button_check(24, 264);
    ItemSet(IIBUTPRESSED, 1);
    g_iinext = button_next("done", 16, 352, 100, "SetupDone();");
    ItemSet(IIDEFAULT, 1);
    DlgRepaint();
}

// "back" returns to the path page, as the advice asks. What failed, when
// the copy says, is the last line.
func PageError()
{
    PageBegin();
    textbox("A setup error has occured!\n"
            "The files cannot be copied to the selected path,\n"
            "or they are missing form the setup kit.\n"
            "Select a different installation path and try again.\n"
            "\n"
            "If the error persits,\n"
            "you can try to copy the files yourself.", 24, 140, 350, 200, g_resfnt3);
    textbox(AppCopyFault(), 24, 270, 350, 60, g_resfnt4);
    button_next("exit", 16, 352, 100, "DlgClose();");
    button_next("back", 132, 352, 100, "PagePath();");
    ItemSet(IIDEFAULT, 1);
    DlgRepaint();
}

// --- Path -------------------------------------------------------------------------------

// The folder browser picks the folder the game's own folder goes into; a
// cancelled browser changes nothing.
func BrowsePath()
{
    folder = OpenFolder();
    if (typeof(folder) != 3)
        return;
    g_path = folder + "\\Vexmoor95";
    ItemSelect(g_iitxt);
    ItemSet(IITEXT, g_path);
    CheckFreeSpace();
    DlgRepaint();
}

// Measures the destination's drive; too little room shows " !!!" after
// the figure and blocks the forward button.
func CheckFreeSpace()
{
    g_free = AppGetFreeSpace(g_path);
    low = g_free < g_required;
    ItemSelect(g_iitxt - 1);
    ItemSet(IITEXT, (str)g_free + "MB" + (low ? " !!!" : ""));
    ItemSelect(g_iinext);
    ItemSet(IITEXT, low ? "!!!" : "next");
    ItemSet(IIINTERACTIVE, low ? 0 : 1);
}

// --- Copy progress ------------------------------------------------------------------------

// Unattended, the log says what is copied and nothing is drawn. The copy
// reports far more often than the bar's width changes: a report of the
// width the bar has (g_barsize) repaints nothing.
func UpdateCopyBar(size)
{
    if (g_silent)
        return;
    if (size == g_barsize)
        return;
    g_barsize = size;
    ItemSelect(g_iibar);
    ItemSet(IIX2, 24 + size);
    DlgRepaint();
}

func UpdateCopyName(name)
{
    if (g_silent) {
        println(name);
        return;
    }
    ItemSelect(g_iibar + 1);
    ItemSet(IITEXT, name);
    DlgRepaint();
}

func FinishCopy()
{
    if (g_silent)
        return;
    UpdateCopyName("");
    ItemSelect(g_iibar - 2);
    ItemSet(IITEXT, "Setup has successfully copied the files.");
    ItemSelect(g_iinext);
    ItemSet(IITEXT, "next");
    ItemSet(IIINTERACTIVE, 1);
    DlgRepaint();
}

// --- The end ------------------------------------------------------------------------------

// One shortcut; its name joins the list of those not made when it fails.
func AddLink(kind, group, name, description, target, folder, arguments, failed)
{
    if (!AppAddLink(kind, group, name, description, target, folder, arguments))
        *failed = *failed + ((*failed == "") ? "" : ", ") + name;
}

// The desktop shortcut and the Start menu group (its web site link an
// Internet shortcut, which opens the address), as asked: the names of
// those that could not be made, "" when all were.
func MakeLinks(desktop, group)
{
    target = g_path + "\\vexrun.exe";
    failed = "";
    if (desktop)
        AddLink(0, "", "vexmoor95.lnk", "Vexmoor95", target, g_path, "", &failed);
    if (group) {
        AddLink(1, "Vexmoor95", "vexmoor95.lnk", "Vexmoor95", target, g_path, "", &failed);
        AddLink(1, "Vexmoor95", "config.lnk", "config", target, g_path, "config", &failed);
        AddLink(1, "Vexmoor95", "uninstall.lnk", "uninstall", target, g_path, "uninstall", &failed);
        AddLink(1, "Vexmoor95", "readme.lnk", "readme", g_path + "\\readme.txt", g_path, "", &failed);
        AddLink(1, "Vexmoor95", "website.url", "web site", SITE, "", "", &failed);
    }
    return failed;
}

// Makes what the ticked boxes ask for: the shortcuts, the launcher started
// in the game's folder; then closes. A shortcut that could not be made is
// named in a box first.
func SetupDone()
{
    ItemSelect(g_iinext - 3);
    desktop = ItemGet(IIBUTPRESSED);
    ItemSelect(g_iinext - 2);
    group = ItemGet(IIBUTPRESSED);
    ItemSelect(g_iinext - 1);
    launch = ItemGet(IIBUTPRESSED);
    failed = MakeLinks(desktop, group);
    if (failed != "")
        MessageBox("These shortcuts could not be created:\n" + failed, "Vexmoor 95", MB_OK | MB_ICONEXCLAMATION);
    if (launch)
        AppLaunch(g_path + "\\vexrun.exe", g_path);
    DlgClose();
}

// The game's entry in the player's list of programs, whose "uninstall"
// opens the launcher's uninstall page. One that cannot be written is in
// the log; the game is installed all the same.
func Register()
{
    launcher = "\"" + g_path + "\\vexrun.exe\"";
    if (!AppRegister({"DisplayName", "Vexmoor 95", "DisplayIcon", g_path + "\\vexrun.exe",
                      "Publisher", "Vexmoor", "InstallLocation", g_path,
                      "EstimatedSize", AppInstalledKB(g_path, g_files), "URLInfoAbout", SITE,
                      "NoModify", 1, "NoRepair", 1,
                      "UninstallString", launcher + " uninstall",
                      "QuietUninstallString", launcher + " uninstall /S"}))
        println("The game is not in the list of programs; it is installed all the same.");
}

func OpenSite()
{
    AppShell(SITE);
}

// Another setup runs, or the game's uninstall is finishing: say so (in a
// box, or unattended in the log) and end (1) without a page.
func AlreadyRunning()
{
    running = AppInstance();
    if (running == 0)
        return 0;
    if (g_silent)
        println("setup failed: ", (running == 2) ? "the game is being uninstalled." : "another setup is running.");
    else if (running == 2)
        MessageBox("Vexmoor is being uninstalled.\nPlease wait until that is finished, then start the setup again.",
                   "Vexmoor 95", MB_OK | MB_ICONEXCLAMATION);
    else
        MessageBox("Vexmoor Setup is already running.", "Vexmoor 95", MB_OK | MB_ICONEXCLAMATION);
    AppExit(SILENT_RUNNING);
    return 1;
}

// The folder "/D=" names, without backslashes at its end.
func SilentFolder(folder)
{
    while (strlen(folder) > 3 && strsub(folder, strlen(folder) - 1, 1) == "\\")
        folder = strsub(folder, 0, strlen(folder) - 1);
    return folder;
}

// The unattended install: the files, the entry in the list of programs and
// the shortcuts; each step that fails ends it with its code and the reason
// in the log.
func SilentSetup()
{
    folder = AppSwitch("D");
    if (typeof(folder) == 3) {
        if (folder != "")
            g_path = SilentFolder(folder);
    }
    println("Vexmoor Setup, unattended: installing into ", g_path);
    g_free = AppGetFreeSpace(g_path);
    if (g_free < g_required) {
        println("setup failed: the drive of ", g_path, " has ", g_free, " MB free (none when the folder is not a full path "
                "with a drive letter); the game needs ", g_required, " MB.");
        AppExit(SILENT_NOROOM);
        return;
    }
    if (!AppCopyFiles()) {
        println("setup failed: nothing was installed. ", AppCopyFault());
        AppExit(SILENT_NOCOPY);
        return;
    }
    Register();
    failed = MakeLinks(1, 1);
    if (failed != "") {
        println("setup failed: these shortcuts could not be created: ", failed);
        AppExit(SILENT_NOLINKS);
        return;
    }
    println("setup finished.");
    AppExit(SILENT_DONE);
}

func main()
{
    g_silent = AppSwitch("S") == 1;
    if (g_silent)
        AppLogAll();
    if (AlreadyRunning())
        return;
    g_required = 15;
    g_free = -1;
    g_path = "C:\\Vexmoor95";
    g_files = {"vexrun.exe", 20, "vex.exe", 27, "fmod.dll", 5, "vex.pak", 116, "vex.mp3", 178,
               "vex.ini", 2, "readme.txt", 2};
    g_keep = {"vex.ini"};
    g_sums = KitSums();
    if (g_silent) {
        SilentSetup();
        return;
    }
    LoadResources();
    DlgOpen("Vexmoor Setup", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    DlgVisible(1);
    PageAbout();
}
