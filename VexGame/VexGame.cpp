// vex.exe, the stand-in game of the demo kit: the launcher's "run" button
// starts it. It opens one small window that shows what the real game would
// start from: its command line, its folder and the settings the launcher
// keeps in "vex.ini" beside it. A key or a click closes it.
//
// Plain Win32 and GDI, no engine: the game is not part of this project, this
// only shows that the launcher hands it the right folder and settings. It
// reads its arguments the ordinary way (as the C runtime splits the command
// line) and works in any folder: texts are UTF-16, the system's own.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static const WCHAR *const GAME_CLASS = L"VexGameStandIn";
static const WCHAR *const GAME_TITLE = L"Vexmoor (stand-in)";
static const int GAME_W = 480;   // client size
static const int GAME_H = 330;

// One "key = value" row of the window.
struct cGameRow {
    WCHAR key[32];
    WCHAR value[160];
};

static const int GAME_MAXROWS = 12;

// What the window shows, read once at start.
struct cGameInfo {
    WCHAR cmdline[200];
    WCHAR folder[MAX_PATH];
    bool ini_found;
    cGameRow rows[GAME_MAXROWS];
    int rowcount;
};

static cGameInfo g_game;

static void game_addrow(const WCHAR *key, const WCHAR *value)
{
    if (g_game.rowcount >= GAME_MAXROWS)
        return;
    cGameRow &row = g_game.rows[g_game.rowcount++];
    lstrcpynW(row.key, key, 32);
    lstrcpynW(row.value, value, 160);
}

// An integer key of the ini file; "(not set)" when the file lacks it.
static void game_readint(const WCHAR *ini, const WCHAR *section, const WCHAR *key)
{
    const int missing = -0x7fffffff;
    int value = GetPrivateProfileIntW(section, key, missing, ini);
    WCHAR text[32];
    if (value == missing)
        lstrcpyW(text, L"(not set)");
    else
        _snwprintf(text, 32, L"%d", value);
    WCHAR name[32];
    _snwprintf(name, 32, L"%ls.%ls", section, key);
    game_addrow(name, text);
}

static void game_readstr(const WCHAR *ini, const WCHAR *section, const WCHAR *key)
{
    WCHAR text[160];
    GetPrivateProfileStringW(section, key, L"(not set)", text, 160, ini);
    WCHAR name[32];
    _snwprintf(name, 32, L"%ls.%ls", section, key);
    game_addrow(name, text);
}

// The arguments, as the C runtime splits the command line, one space apart.
static void game_readargs()
{
    int count = 0;
    WCHAR **args = CommandLineToArgvW(GetCommandLineW(), &count);
    g_game.cmdline[0] = 0;
    for (int i = 1; args && i < count; i++) {
        if (i > 1) wcsncat(g_game.cmdline, L" ", 199 - wcslen(g_game.cmdline));
        wcsncat(g_game.cmdline, args[i], 199 - wcslen(g_game.cmdline));
    }
    if (args) LocalFree(args);
    if (!g_game.cmdline[0]) lstrcpyW(g_game.cmdline, L"(none)");
}

// The command line without the program's own name, the folder of the
// program and the settings of vex.ini in that folder. The ini file is looked
// up beside the program, as the game does, whatever the current folder.
static void game_readinfo()
{
    game_readargs();

    GetModuleFileNameW(NULL, g_game.folder, MAX_PATH);
    WCHAR *slash = wcsrchr(g_game.folder, L'\\');
    if (slash)
        *slash = 0;

    WCHAR ini[MAX_PATH + 16];
    _snwprintf(ini, MAX_PATH + 16, L"%ls\\vex.ini", g_game.folder);
    ini[MAX_PATH + 15] = 0;
    g_game.ini_found = GetFileAttributesW(ini) != INVALID_FILE_ATTRIBUTES;

    static const WCHAR *const intkeys[] = { L"windowed", L"width", L"height", L"scale", L"filter", L"bpp", L"adapter", L"refresh" };
    for (const WCHAR *key : intkeys)
        game_readint(ini, L"VIDEO", key);
    game_readstr(ini, L"VIDEO", L"pfscr");
    game_readint(ini, L"SOUND", L"silent");
}

// A vertical gradient from top to bottom colour in bands of four lines.
static void game_drawback(HDC dc, const RECT &rc, COLORREF top, COLORREF bottom)
{
    int h = rc.bottom - rc.top;
    for (int y = 0; y < h; y += 4) {
        int r = GetRValue(top) + (GetRValue(bottom) - GetRValue(top)) * y / h;
        int g = GetGValue(top) + (GetGValue(bottom) - GetGValue(top)) * y / h;
        int b = GetBValue(top) + (GetBValue(bottom) - GetBValue(top)) * y / h;
        HBRUSH brush = CreateSolidBrush(RGB(r, g, b));
        RECT band = { rc.left, rc.top + y, rc.right, rc.top + y + 4 };
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
}

static HFONT game_font(int height, int weight)
{
    return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

static void game_text(HDC dc, int x, int y, int w, const WCHAR *text, COLORREF colour)
{
    RECT rc = { x, y, x + w, y + 40 };
    SetTextColor(dc, colour);
    DrawTextW(dc, text, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
}

// The whole window into dc: the title, the command line and folder, the
// settings in two columns and the closing hint.
static void game_draw(HDC dc)
{
    RECT all = { 0, 0, GAME_W, GAME_H };
    game_drawback(dc, all, RGB(24, 30, 58), RGB(8, 10, 20));
    SetBkMode(dc, TRANSPARENT);

    const COLORREF gold = RGB(236, 196, 96), pale = RGB(214, 220, 236), dim = RGB(138, 148, 176);
    HFONT big = game_font(30, FW_BOLD), small = game_font(14, FW_NORMAL), bold = game_font(14, FW_BOLD);

    HFONT old = (HFONT)SelectObject(dc, big);
    game_text(dc, 20, 14, 440, L"VEXMOOR", gold);
    SelectObject(dc, small);
    game_text(dc, 190, 27, 270, L"stand-in for the game of the demo kit", dim);

    HPEN pen = CreatePen(PS_SOLID, 1, gold);
    HPEN oldpen = (HPEN)SelectObject(dc, pen);
    MoveToEx(dc, 20, 54, NULL);
    LineTo(dc, GAME_W - 20, 54);

    SelectObject(dc, bold);
    game_text(dc, 20, 64, 110, L"command line", dim);
    game_text(dc, 20, 84, 110, L"folder", dim);
    SelectObject(dc, small);
    game_text(dc, 130, 64, 330, g_game.cmdline, pale);
    game_text(dc, 130, 84, 330, g_game.folder, pale);

    SelectObject(dc, bold);
    game_text(dc, 20, 112, 440, g_game.ini_found ? L"settings read from vex.ini" : L"vex.ini not found: no settings", gold);
    for (int i = 0; i < g_game.rowcount; i++) {
        int x = 20 + (i % 2) * 224, y = 136 + (i / 2) * 22;
        SelectObject(dc, small);
        game_text(dc, x, y, 110, g_game.rows[i].key, dim);
        SelectObject(dc, bold);
        game_text(dc, x + 112, y, 108, g_game.rows[i].value, pale);
    }

    MoveToEx(dc, 20, GAME_H - 40, NULL);
    LineTo(dc, GAME_W - 20, GAME_H - 40);
    SelectObject(dc, small);
    game_text(dc, 20, GAME_H - 30, 440, L"press any key or click to close", dim);

    SelectObject(dc, oldpen);
    DeleteObject(pen);
    SelectObject(dc, old);
    DeleteObject(big);
    DeleteObject(small);
    DeleteObject(bold);
}

// Paints through a back buffer, so the gradient never flickers.
static void game_onpaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, GAME_W, GAME_H);
    HBITMAP oldbitmap = (HBITMAP)SelectObject(mem, bitmap);
    game_draw(mem);
    BitBlt(dc, 0, 0, GAME_W, GAME_H, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldbitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK game_wndproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_PAINT:
        game_onpaint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the paint covers every pixel
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdshow)
{
    game_readinfo();

    WNDCLASSW wc = {};
    wc.lpfnWndProc = game_wndproc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.lpszClassName = GAME_CLASS;
    if (!RegisterClassW(&wc))
        return 1;

    // The window size for the wanted client size, centred on the screen.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT rc = { 0, 0, GAME_W, GAME_H };
    AdjustWindowRect(&rc, style, FALSE);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    HWND hwnd = CreateWindowW(GAME_CLASS, GAME_TITLE, style, x, y, w, h, NULL, NULL, instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, cmdshow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
