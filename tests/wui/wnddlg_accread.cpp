// wnddlg_accread: reads a window's accessible object from its own process,
// as a screen reader does, and presses its buttons. It knows nothing of the
// toolkit: only the system's accessibility calls.
//
//   wnddlg_accread TITLE STEP...
//
// finds the top-level window titled TITLE, takes its client area's object
// (AccessibleObjectFromWindow, OBJID_CLIENT) and runs the steps in order:
//   dump        one line for the object, then one per child:
//                 dialog "<name>" <role> children=<count>
//                 <id> <role> "<name>" [<states>] value="<value>" action="<action>"
//                   shortcut="<shortcut>" at <left>,<top>,<width>,<height>
//               (one line each: a line end in a text prints as \n; roles
//               and states as lower-case words)
//   press NAME  the default action of the first child named NAME that has one
//   focus       the focus child's id: "focus <id>"
//   count       the number of children and the call's result:
//                 count <n>: 0x<hresult>      (n is -1 when the call failed)
// Texts are printed as UTF-8. Exit code: 0 when every step worked, 2 no
// such window, 3 no object, 4 a step failed (its line says how).
#include <windows.h>
#include <oleacc.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <shellapi.h>

namespace {

// The system's IID_IAccessible, defined here: mingw's import library gives
// a code thunk under that name.
const IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string Utf8(const WCHAR *text)
{
    if (!text) return "";
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, NULL, NULL);
    return out;
}

std::wstring Wide(const char *text)
{
    int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    std::wstring out(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], size);
    return out;
}

VARIANT Child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

typedef HRESULT (STDMETHODCALLTYPE IAccessible::*TextGetter)(VARIANT, BSTR *);

// A text on one line: its line ends as \n.
std::string OneLine(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Text(IAccessible *acc, TextGetter get, long id)
{
    BSTR text = NULL;
    HRESULT hr = (acc->*get)(Child(id), &text);
    std::string out = SUCCEEDED(hr) ? OneLine(Utf8(text)) : "<error>";
    SysFreeString(text);
    return out;
}

std::string RoleWord(long role)
{
    switch (role) {
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_PUSHBUTTON: return "pushbutton";
    case ROLE_SYSTEM_CHECKBUTTON: return "checkbutton";
    case ROLE_SYSTEM_STATICTEXT: return "statictext";
    case ROLE_SYSTEM_PROGRESSBAR: return "progressbar";
    }
    return "role" + std::to_string(role);
}

std::string Role(IAccessible *acc, long id)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(acc->get_accRole(Child(id), &role)) || role.vt != VT_I4) return "<error>";
    return RoleWord(role.lVal);
}

std::string States(IAccessible *acc, long id)
{
    static const struct {
        long flag;
        const char *word;
    } words[] = {
        {STATE_SYSTEM_FOCUSABLE, "focusable"}, {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_DEFAULT, "default"},     {STATE_SYSTEM_CHECKED, "checked"},
        {STATE_SYSTEM_PRESSED, "pressed"},     {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
        {STATE_SYSTEM_READONLY, "readonly"},   {STATE_SYSTEM_INVISIBLE, "invisible"},
    };
    VARIANT state;
    VariantInit(&state);
    if (FAILED(acc->get_accState(Child(id), &state)) || state.vt != VT_I4) return "<error>";
    std::string out;
    for (const auto &w : words) {
        if (!(state.lVal & w.flag)) continue;
        if (!out.empty()) out += ",";
        out += w.word;
    }
    return out;
}

std::string Location(IAccessible *acc, long id)
{
    long left = 0, top = 0, width = 0, height = 0;
    if (FAILED(acc->accLocation(&left, &top, &width, &height, Child(id)))) return "<error>";
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height);
}

long Count(IAccessible *acc)
{
    long count = -1;
    if (FAILED(acc->get_accChildCount(&count))) return -1;
    return count;
}

bool Dump(IAccessible *acc)
{
    long count = Count(acc);
    printf("dialog \"%s\" %s children=%ld\n", Text(acc, &IAccessible::get_accName, CHILDID_SELF).c_str(),
           Role(acc, CHILDID_SELF).c_str(), count);
    for (long id = 1; id <= count; id++) {
        printf("%ld %s \"%s\" [%s] value=\"%s\" action=\"%s\" shortcut=\"%s\" at %s\n", id,
               Role(acc, id).c_str(), Text(acc, &IAccessible::get_accName, id).c_str(),
               States(acc, id).c_str(), Text(acc, &IAccessible::get_accValue, id).c_str(),
               Text(acc, &IAccessible::get_accDefaultAction, id).c_str(),
               Text(acc, &IAccessible::get_accKeyboardShortcut, id).c_str(),
               Location(acc, id).c_str());
    }
    return count >= 0;
}

bool CountStep(IAccessible *acc)
{
    long count = -1;
    HRESULT hr = acc->get_accChildCount(&count);
    if (FAILED(hr)) count = -1;
    printf("count %ld: 0x%08lx\n", count, (unsigned long)hr);
    return SUCCEEDED(hr);
}

// A text beside a check box may carry the box's name: the child pressed is
// the first of the name that has an action.
bool Press(IAccessible *acc, const char *name)
{
    long count = Count(acc);
    for (long id = 1; id <= count; id++) {
        if (Text(acc, &IAccessible::get_accName, id) != name) continue;
        if (Text(acc, &IAccessible::get_accDefaultAction, id).empty()) continue;
        HRESULT hr = acc->accDoDefaultAction(Child(id));
        printf("press \"%s\" %ld: 0x%08lx\n", name, id, (unsigned long)hr);
        return SUCCEEDED(hr);
    }
    printf("press \"%s\": no such child\n", name);
    return false;
}

bool Focus(IAccessible *acc)
{
    VARIANT focus;
    VariantInit(&focus);
    HRESULT hr = acc->get_accFocus(&focus);
    if (focus.vt == VT_I4)
        printf("focus %ld\n", focus.lVal);
    else
        printf("focus none (0x%08lx)\n", (unsigned long)hr);
    VariantClear(&focus);
    return SUCCEEDED(hr);
}

// The arguments as the system has them, in UTF-16, as UTF-8: main's argv
// would be in the legacy code page.
std::vector<std::string> Arguments()
{
    int count = 0;
    WCHAR **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; i++) args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

int Run(const std::vector<std::string> &args)
{
    HWND hwnd = FindWindowW(NULL, Wide(args[1].c_str()).c_str());
    if (!hwnd) {
        printf("no window \"%s\"\n", args[1].c_str());
        return 2;
    }
    IAccessible *acc = NULL;
    HRESULT hr = AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, kIidAccessible, (void **)&acc);
    if (FAILED(hr) || !acc) {
        printf("no object: 0x%08lx\n", (unsigned long)hr);
        return 3;
    }
    bool ok = true;
    for (size_t i = 2; i < args.size(); i++) {
        if (args[i] == "dump")
            ok = Dump(acc) && ok;
        else if (args[i] == "focus")
            ok = Focus(acc) && ok;
        else if (args[i] == "count")
            ok = CountStep(acc) && ok;
        else if (args[i] == "press" && i + 1 < args.size())
            ok = Press(acc, args[++i].c_str()) && ok;
        else {
            printf("unknown step \"%s\"\n", args[i].c_str());
            ok = false;
        }
        fflush(stdout);
    }
    acc->Release();
    return ok ? 0 : 4;
}

}  // namespace

int main()
{
    std::vector<std::string> args = Arguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: wnddlg_accread TITLE [dump|focus|count|press NAME]...\n");
        return 1;
    }
    CoInitialize(NULL);
    int code = Run(args);
    CoUninitialize();
    return code;
}
