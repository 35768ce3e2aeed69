// The dialog as screen readers see it: an accessible object (IAccessible)
// for the client area of a cWndDlg, and what each item is to a reader.
//
// The object. The dialog answers WM_GETOBJECT for OBJID_CLIENT with it
// (LresultFromObject), so a reader in another process reaches it through
// AccessibleObjectFromWindow like any standard control; COM marshals its
// calls, which arrive on the dialog's thread through its message loop (the
// dialog's thread must have COM initialised, as the programs do at start;
// without COM the dialog answers nothing and the system's standard object
// stands in). The dialog owns the object: it makes it on the first request
// and holds one reference until its window is destroyed, when it cuts the
// object off (CoDisconnectObject: calls through another process's proxy
// fail with RPC_E_DISCONNECTED) and lets go of it; a caller that still
// holds it in the same process gets E_FAIL from every call, never a crash.
// A call on any thread but the dialog's fails with RPC_E_WRONG_THREAD.
//
// The children. The items a reader should know are the visible ones
// (IIINVISIBLE 0; a hidden item is no child) that are buttons, texts or
// progress bars (IIBARMAX above 0). Child ids are simple ids, 1 to the
// number of children, in slot order: child n is the n-th such item. So ids
// stay contiguous (readers that walk ids 1..count find every child), and a
// page that changes its children is announced anew (see the events).
//
//   item                      role                     name            value
//   button                    ROLE_SYSTEM_PUSHBUTTON   its caption     -
//   check button (IIBUTCHECK) ROLE_SYSTEM_CHECKBUTTON  its caption     -
//   text                      ROLE_SYSTEM_STATICTEXT   its text        -
//   progress bar (IIBARMAX)   ROLE_SYSTEM_PROGRESSBAR  its text, if any "42%"
//   the dialog (CHILDID_SELF) ROLE_SYSTEM_DIALOG       the window's title
//
// A button without a caption (a check box whose words are a text item
// beside it) is named by the nearest text item to its right whose rows
// hold the button's middle. States: a button is STATE_SYSTEM_FOCUSABLE when
// interactive, else STATE_SYSTEM_UNAVAILABLE; STATE_SYSTEM_FOCUSED when it
// is the dialog's keyboard focus (FocusItem); STATE_SYSTEM_DEFAULT with
// IIDEFAULT; STATE_SYSTEM_CHECKED for a checked check button,
// STATE_SYSTEM_PRESSED for a plain button held down; texts and bars are
// STATE_SYSTEM_READONLY. The default button's shortcut is "Enter", the
// cancel button's "Esc". Locations are the items' screen rectangles
// (cWndDlg::ItemScreenRect); a hit test finds what a click there would
// press, else the topmost child drawn there.
//
// Pressing. An interactive button's default action is "Press";
// accDoDefaultAction posts the press (WM_WNDDLG_ACCPRESS) and returns: the
// loop then presses the button exactly as a click does (the focus moves to
// it, a check button toggles, the command runs), after the reader's call
// has returned, since the command may clear the page or close the window.
// A press for a page that has been cleared since, or for a window that is
// disabled (a message box is up) or no longer takes input, is dropped, as
// a click would be. accSelect with SELFLAG_TAKEFOCUS moves the dialog's
// focus to an interactive child.
//
// The events (NotifyWinEvent on the dialog's window, OBJID_CLIENT, with the
// child's id). A page that was cleared or got new or hidden items is
// announced when it is next painted, once built: EVENT_OBJECT_REORDER on
// the dialog, then EVENT_OBJECT_FOCUS on its focus item; the item events
// of a page not yet announced are left out. Then: EVENT_OBJECT_FOCUS when
// the focus moves (a Tab, a click, a reader's accSelect, a button freed or
// made the default that takes the page's starting focus);
// EVENT_OBJECT_NAMECHANGE when a child's text changes;
// EVENT_OBJECT_VALUECHANGE when a bar's width changes;
// EVENT_OBJECT_STATECHANGE when a button is checked, pressed, freed or
// made inert. A property set to the value it has raises nothing, nor does
// one that an item's drawing uses as scratch and puts back.
#pragma once

#include <windows.h>
#include <oleacc.h>

class cWndDlg;
class cWUIItem;

// IID_IAccessible. mingw's import library resolves the system's
// IID_IAccessible to a code thunk instead of the GUID (a QueryInterface
// with it fails with E_NOINTERFACE), so the toolkit and its tests use this
// definition of it.
extern const IID WNDDLG_IID_ACCESSIBLE;

#define WNDACC_PRESS L"Press"   // a button's default action

// --- What an item is to a reader (WndDlgAccItem.cpp) --------------------------------------

// The item's role, or 0 when it is no child.
int   wndacc_role(cWUIItem *item);
// The bar's value in percent (0 to 100), or -1 for an item that is no bar.
int   wndacc_percent(cWUIItem *item);
// The child's name, state, value, shortcut; a null BSTR when it has none.
BSTR  wndacc_name(cWndDlg *dlg, int index);
long  wndacc_state(cWndDlg *dlg, int index);
BSTR  wndacc_value(cWndDlg *dlg, int index);
BSTR  wndacc_shortcut(cWndDlg *dlg, int index);
int   wndacc_pressable(cWndDlg *dlg, int index);   // an interactive button
BSTR  wndacc_bstr(const char *text);               // a UTF-8 text as a BSTR; null for null or ""

// --- The object (WndDlgAccObject.cpp) -----------------------------------------------------

class cWndDlgAcc : public IAccessible {
public:
    explicit cWndDlgAcc(cWndDlg *dlg);   // one reference, the dialog's
    void Detach();                       // the dialog goes: every call fails from now on

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information, no names, no late-bound calls.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo **info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID lcid,
                                            DISPID *ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                     DISPPARAMS *params, VARIANT *result, EXCEPINFO *info,
                                     UINT *argerr) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    virtual ~cWndDlgAcc() = default;   // Release deletes

    LONG     m_ref;
    cWndDlg *m_dlg;            // null once detached
    DWORD    m_thread;         // the dialog's thread

    // The guarded bodies of the calls, behind the boundary that keeps an
    // exception from crossing COM's frames.
    HRESULT Ready();                              // S_OK when a call may proceed
    HRESULT Slot(VARIANT child, int *slot);       // -1 for CHILDID_SELF; E_INVALIDARG for no child
    HRESULT Count(long *count);
    HRESULT Name(VARIANT child, BSTR *name);
    HRESULT Value(VARIANT child, BSTR *value);
    HRESULT Role(VARIANT child, VARIANT *role);
    HRESULT State(VARIANT child, VARIANT *state);
    HRESULT Shortcut(VARIANT child, BSTR *shortcut);
    HRESULT Focus(VARIANT *child);
    HRESULT Action(VARIANT child, BSTR *action);
    HRESULT Select(long flags, VARIANT child);
    HRESULT Location(long *left, long *top, long *width, long *height, VARIANT child);
    HRESULT Navigate(long direction, VARIANT start, VARIANT *end);
    HRESULT HitTest(long x, long y, VARIANT *child);
    HRESULT DoAction(VARIANT child);
    HRESULT Nothing(VARIANT child);               // S_FALSE for a valid child: no such text
};
