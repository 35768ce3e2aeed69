// cWndDlgAcc: the accessible object of a dialog's client area (WndDlgAcc.h).
//
// Each COM method is a boundary of the system's frames: it clears its out
// values first (a stub marshals them back whatever the result), checks that
// the object may be used (Ready), and runs its guarded body under a catch
// that keeps an exception from crossing COM's frames: the exception stays
// pending and the message loop throws it on (WndKeepPending), as the window
// procedure does with its own. The bodies read the dialog and its items;
// none of them runs a command (presses are posted, cWndDlg::AccPress), so a
// call that arrives while a command runs (COM serves calls in any message
// loop, a message box's among them) changes nothing under it.
#include "Wui/WndDlgAcc.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"

const IID WNDDLG_IID_ACCESSIBLE = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

#define WNDACC_CALL(body)                                                       \
    do {                                                                        \
        HRESULT ready = Ready();                                                \
        if (ready != S_OK) return ready;                                        \
        try {                                                                   \
            return body;                                                        \
        } catch (...) {                                                         \
            WndKeepPending();                                                   \
            return E_FAIL;                                                      \
        }                                                                       \
    } while (0)

static void wndacc_clear(VARIANT *value)
{
    if (value) VariantInit(value);
}

static void wndacc_clear(BSTR *text)
{
    if (text) *text = NULL;
}

static HRESULT wndacc_int(VARIANT *out, long value)
{
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

cWndDlgAcc::cWndDlgAcc(cWndDlg *dlg)
{
    m_ref = 1;
    m_dlg = dlg;
    m_thread = GetWindowThreadProcessId(dlg->m_hwnd, NULL);
}

void cWndDlgAcc::Detach()
{
    m_dlg = NULL;
}

HRESULT cWndDlgAcc::Ready()
{
    if (!m_dlg || !m_dlg->m_hwnd) return E_FAIL;
    if (GetCurrentThreadId() != m_thread) return RPC_E_WRONG_THREAD;
    return S_OK;
}

// --- IUnknown and IDispatch -------------------------------------------------------------

HRESULT STDMETHODCALLTYPE cWndDlgAcc::QueryInterface(REFIID iid, void **object)
{
    if (!object) return E_POINTER;
    *object = NULL;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
        !IsEqualIID(iid, WNDDLG_IID_ACCESSIBLE))
        return E_NOINTERFACE;
    *object = static_cast<IAccessible *>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE cWndDlgAcc::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_ref);
}

ULONG STDMETHODCALLTYPE cWndDlgAcc::Release()
{
    LONG ref = InterlockedDecrement(&m_ref);
    if (ref == 0) delete this;
    return (ULONG)ref;
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::GetTypeInfoCount(UINT *count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::GetTypeInfo(UINT index, LCID lcid, ITypeInfo **info)
{
    if (info) *info = NULL;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count,
                                                    LCID lcid, DISPID *ids)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                             DISPPARAMS *params, VARIANT *result,
                                             EXCEPINFO *info, UINT *argerr)
{
    return E_NOTIMPL;
}

// --- IAccessible: the boundary ----------------------------------------------------------

// The parent is the window's standard object, made in this process.
HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accParent(IDispatch **parent)
{
    if (!parent) return E_POINTER;
    *parent = NULL;
    WNDACC_CALL(CreateStdAccessibleObject(m_dlg->m_hwnd, OBJID_WINDOW, IID_IDispatch,
                                          (void **)parent));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accChildCount(long *count)
{
    if (!count) return E_POINTER;
    *count = 0;
    WNDACC_CALL(Count(count));
}

// Every child is a simple one: no object of its own.
HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accChild(VARIANT child, IDispatch **object)
{
    if (!object) return E_POINTER;
    *object = NULL;
    int slot;
    WNDACC_CALL(Slot(child, &slot) != S_OK || slot < 0 ? E_INVALIDARG : S_FALSE);
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accName(VARIANT child, BSTR *name)
{
    if (!name) return E_POINTER;
    wndacc_clear(name);
    WNDACC_CALL(Name(child, name));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accValue(VARIANT child, BSTR *value)
{
    if (!value) return E_POINTER;
    wndacc_clear(value);
    WNDACC_CALL(Value(child, value));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accDescription(VARIANT child, BSTR *description)
{
    if (!description) return E_POINTER;
    wndacc_clear(description);
    WNDACC_CALL(Nothing(child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accRole(VARIANT child, VARIANT *role)
{
    if (!role) return E_POINTER;
    wndacc_clear(role);
    WNDACC_CALL(Role(child, role));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accState(VARIANT child, VARIANT *state)
{
    if (!state) return E_POINTER;
    wndacc_clear(state);
    WNDACC_CALL(State(child, state));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accHelp(VARIANT child, BSTR *help)
{
    if (!help) return E_POINTER;
    wndacc_clear(help);
    WNDACC_CALL(Nothing(child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    if (!file || !topic) return E_POINTER;
    wndacc_clear(file);
    *topic = 0;
    WNDACC_CALL(Nothing(child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    if (!shortcut) return E_POINTER;
    wndacc_clear(shortcut);
    WNDACC_CALL(Shortcut(child, shortcut));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accFocus(VARIANT *child)
{
    if (!child) return E_POINTER;
    wndacc_clear(child);
    WNDACC_CALL(Focus(child));
}

// Nothing on a page is selected.
HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accSelection(VARIANT *children)
{
    if (!children) return E_POINTER;
    wndacc_clear(children);
    WNDACC_CALL(S_FALSE);
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::get_accDefaultAction(VARIANT child, BSTR *action)
{
    if (!action) return E_POINTER;
    wndacc_clear(action);
    WNDACC_CALL(Action(child, action));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::accSelect(long flags, VARIANT child)
{
    WNDACC_CALL(Select(flags, child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::accLocation(long *left, long *top, long *width,
                                                  long *height, VARIANT child)
{
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    WNDACC_CALL(Location(left, top, width, height, child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    if (!end) return E_POINTER;
    wndacc_clear(end);
    WNDACC_CALL(Navigate(direction, start, end));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::accHitTest(long x, long y, VARIANT *child)
{
    if (!child) return E_POINTER;
    wndacc_clear(child);
    WNDACC_CALL(HitTest(x, y, child));
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::accDoDefaultAction(VARIANT child)
{
    WNDACC_CALL(DoAction(child));
}

// Readers do not rename or retype the page.
HRESULT STDMETHODCALLTYPE cWndDlgAcc::put_accName(VARIANT child, BSTR name)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE cWndDlgAcc::put_accValue(VARIANT child, BSTR value)
{
    return E_NOTIMPL;
}

// --- IAccessible: the bodies ------------------------------------------------------------

HRESULT cWndDlgAcc::Slot(VARIANT child, int *slot)
{
    GUARD_ENTER("cWndDlgAcc::Slot")
    *slot = -1;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return S_OK;
    *slot = m_dlg->AccChildSlot(child.lVal);
    return *slot < 0 ? E_INVALIDARG : S_OK;
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Count(long *count)
{
    GUARD_ENTER("cWndDlgAcc::Count")
    *count = m_dlg->AccChildCount();
    return S_OK;
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Nothing(VARIANT child)
{
    GUARD_ENTER("cWndDlgAcc::Nothing")
    int slot;
    HRESULT found = Slot(child, &slot);
    return found == S_OK ? S_FALSE : found;
    GUARD_LEAVE
}

// The dialog's name is its window's title.
HRESULT cWndDlgAcc::Name(VARIANT child, BSTR *name)
{
    GUARD_ENTER("cWndDlgAcc::Name")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot >= 0) {
        *name = wndacc_name(m_dlg, slot);
    } else {
        int length = GetWindowTextLengthW(m_dlg->m_hwnd);
        *name = length > 0 ? SysAllocStringLen(NULL, (UINT)length) : NULL;
        if (*name) GetWindowTextW(m_dlg->m_hwnd, *name, length + 1);
    }
    return *name ? S_OK : S_FALSE;
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Value(VARIANT child, BSTR *value)
{
    GUARD_ENTER("cWndDlgAcc::Value")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot >= 0) *value = wndacc_value(m_dlg, slot);
    return *value ? S_OK : S_FALSE;
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Role(VARIANT child, VARIANT *role)
{
    GUARD_ENTER("cWndDlgAcc::Role")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    return wndacc_int(role, slot < 0 ? ROLE_SYSTEM_DIALOG : wndacc_role(m_dlg->m_item[slot]));
    GUARD_LEAVE
}

// The dialog: focusable, focused when its window has the keyboard focus,
// invisible while its window is hidden.
HRESULT cWndDlgAcc::State(VARIANT child, VARIANT *state)
{
    GUARD_ENTER("cWndDlgAcc::State")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot >= 0) return wndacc_int(state, wndacc_state(m_dlg, slot));
    HWND hwnd = m_dlg->m_hwnd;
    long flags = STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == hwnd) flags |= STATE_SYSTEM_FOCUSED;
    if (!IsWindowVisible(hwnd)) flags |= STATE_SYSTEM_INVISIBLE;
    return wndacc_int(state, flags);
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Shortcut(VARIANT child, BSTR *shortcut)
{
    GUARD_ENTER("cWndDlgAcc::Shortcut")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot >= 0) *shortcut = wndacc_shortcut(m_dlg, slot);
    return *shortcut ? S_OK : S_FALSE;
    GUARD_LEAVE
}

// The dialog's focus item when it is a child (an edit item's control is a
// window of its own, with its own object).
HRESULT cWndDlgAcc::Focus(VARIANT *child)
{
    GUARD_ENTER("cWndDlgAcc::Focus")
    long id = m_dlg->AccChildId(m_dlg->FocusItem());
    if (id == CHILDID_SELF) return S_FALSE;
    return wndacc_int(child, id);
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Action(VARIANT child, BSTR *action)
{
    GUARD_ENTER("cWndDlgAcc::Action")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot < 0 || !wndacc_pressable(m_dlg, slot)) return S_FALSE;
    *action = SysAllocString(WNDACC_PRESS);
    return *action ? S_OK : E_OUTOFMEMORY;
    GUARD_LEAVE
}

// Only the focus can be taken; nothing on a page is selectable.
HRESULT cWndDlgAcc::Select(long flags, VARIANT child)
{
    GUARD_ENTER("cWndDlgAcc::Select")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
    if (slot < 0 || !wndacc_pressable(m_dlg, slot)) return S_FALSE;
    m_dlg->FocusSet(slot);
    return S_OK;
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::Location(long *left, long *top, long *width, long *height, VARIANT child)
{
    GUARD_ENTER("cWndDlgAcc::Location")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    RECT rect = { 0, 0, 0, 0 };
    if (slot >= 0) {
        rect = m_dlg->ItemScreenRect(slot);
    } else {
        GetClientRect(m_dlg->m_hwnd, &rect);
        MapWindowPoints(m_dlg->m_hwnd, NULL, (POINT *)&rect, 2);
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
    GUARD_LEAVE
}

// First and last child from the dialog, next and previous among the
// children; the dialog's own siblings are its parent's to tell. No
// spatial directions.
HRESULT cWndDlgAcc::Navigate(long direction, VARIANT start, VARIANT *end)
{
    GUARD_ENTER("cWndDlgAcc::Navigate")
    int slot;
    HRESULT found = Slot(start, &slot);
    if (found != S_OK) return found;
    long count = m_dlg->AccChildCount(), from = start.lVal, to = 0;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        if (slot >= 0) return E_INVALIDARG;
        to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
        break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
        if (slot < 0) return S_FALSE;
        to = direction == NAVDIR_NEXT ? from + 1 : from - 1;
        break;
    default:
        return E_NOTIMPL;
    }
    if (to < 1 || to > count) return S_FALSE;
    return wndacc_int(end, to);
    GUARD_LEAVE
}

// A point on the dialog names the child a click there would press (the
// interactive item of the lowest slot, as the mouse capture picks it),
// else the topmost child drawn there, else the dialog; a point off the
// dialog's client area names nothing.
HRESULT cWndDlgAcc::HitTest(long x, long y, VARIANT *child)
{
    GUARD_ENTER("cWndDlgAcc::HitTest")
    POINT point = { (LONG)x, (LONG)y };
    RECT client;
    GetClientRect(m_dlg->m_hwnd, &client);
    MapWindowPoints(m_dlg->m_hwnd, NULL, (POINT *)&client, 2);
    if (!PtInRect(&client, point)) return S_FALSE;
    int hit = -1;
    for (int i = 0; i < m_dlg->m_itemcount; i++) {
        RECT rect = m_dlg->ItemScreenRect(i);
        if (!wndacc_role(m_dlg->m_item[i]) || !PtInRect(&rect, point)) continue;
        if (wndacc_pressable(m_dlg, i)) {
            hit = i;
            break;
        }
        hit = i;
    }
    return wndacc_int(child, hit < 0 ? CHILDID_SELF : m_dlg->AccChildId(hit));
    GUARD_LEAVE
}

HRESULT cWndDlgAcc::DoAction(VARIANT child)
{
    GUARD_ENTER("cWndDlgAcc::DoAction")
    int slot;
    HRESULT found = Slot(child, &slot);
    if (found != S_OK) return found;
    if (slot < 0 || !wndacc_pressable(m_dlg, slot)) return DISP_E_MEMBERNOTFOUND;
    return m_dlg->AccPress(slot) ? S_OK : E_FAIL;
    GUARD_LEAVE
}
