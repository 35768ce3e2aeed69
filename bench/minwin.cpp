// minwin: the least a Windows program does to show a painted window: one
// 400 x 400 popup window, centred, painted with a few filled bands and a
// line of text, closed by a click or a key. bench/start.sh times the
// launcher's start against this one's, seen from outside in the same way.
#include <windows.h>

#define MINWIN_SIZE 400

static void minwin_paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    static const COLORREF bands[] = {RGB(40, 60, 90), RGB(200, 180, 120), RGB(90, 140, 60)};
    for (int i = 0; i < 3; i++) {
        RECT band = {0, i * MINWIN_SIZE / 3, MINWIN_SIZE, (i + 1) * MINWIN_SIZE / 3};
        HBRUSH brush = CreateSolidBrush(bands[i]);
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 24, 24, "minwin", 6);
    EndPaint(window, &paint);
}

static LRESULT CALLBACK minwin_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT:
        minwin_paint(window);
        return 0;
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = minwin_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = "minwin";
    if (!RegisterClassA(&wc)) return 1;
    int x = (GetSystemMetrics(SM_CXSCREEN) - MINWIN_SIZE) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - MINWIN_SIZE) / 2;
    HWND window = CreateWindowA("minwin", "minwin", WS_POPUP, x, y, MINWIN_SIZE, MINWIN_SIZE, NULL, NULL,
                                instance, NULL);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
