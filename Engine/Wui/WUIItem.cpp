// The item record: properties, their accessors and the button behaviour.
// Drawing is in WUIItemDraw.cpp. A property of an item in a dialog that
// changes its value is told to the dialog (AccItemChanged), which tells
// screen readers what they need to know of it.
#include "Wui/WUIItem.h"
#include <cstdio>
#include <cstring>
#include "Wui/WndDlg.h"

CLASS_DEFINE(cWUIItem, cClass);

// Slot of a text property in m_text; -1 for an integer property.
static int wui_textslot(int id)
{
    if (id == IITEXT) return 0;
    if (id == IIBUTCMDTEXT) return 1;
    return -1;
}

static int wui_sametext(const char *a, const char *b)
{
    if (!a || !b) return a == b;
    return strcmp(a, b) == 0;
}

int cWUIItem::IsTextProperty(int id)
{
    return wui_textslot(id) >= 0;
}

cWUIItem::cWUIItem()
{
    GUARD_ENTER("cWUIItem::cWUIItem")
    m_id = -1;
    m_dlg = NULL;
    memset(m_prop, 0, sizeof m_prop);
    m_text[0] = m_text[1] = NULL;
    SetInt(IITYPE, IITYPE_COLOR);
    SetInt(IITXTRES, -1);
    SetInt(IIIMGRES, -1);
    SetInt(IITXTSINGLELINE, 1);
    GUARD_LEAVE
}

cWUIItem::~cWUIItem()
{
    GUARD_ENTER("cWUIItem::~cWUIItem")
    cWUIItem::SetText(IITEXT, NULL);
    cWUIItem::SetText(IIBUTCMDTEXT, NULL);
    GUARD_LEAVE
}

// The id checks: an id the assertion refused ("No" answered) reaches no slot.
// The assertion shows the test as written here ("idx<IIMAX", not the
// expanded number), so it reports through GuardAssert itself: passed on to
// ASSERT, the test would reach it with its macros already expanded.
#define WUI_CHECK_ID(test, failed)                                              \
    do {                                                                        \
        if (!(test)) {                                                          \
            GuardAssert(#test, _guard_name, __LINE__, __FILE__);                \
            return failed;                                                      \
        }                                                                       \
    } while (0)

void cWUIItem::SetInt(int idx, int value)
{
    GUARD_ENTER("cWUIItem::SetInt")
    WUI_CHECK_ID(0<=idx && idx<IIMAX, );
    if (IsTextProperty(idx)) {
        char number[16];
        snprintf(number, sizeof number, "%i", value);
        SetText(idx, number);   // an item that keeps its text elsewhere sees it too
        return;
    }
    int changed = m_prop[idx] != value;
    m_prop[idx] = value;
    if (changed && m_dlg) m_dlg->AccItemChanged(m_id, idx);
    GUARD_LEAVE
}

int cWUIItem::GetInt(int idx)
{
    GUARD_ENTER("cWUIItem::GetInt")
    WUI_CHECK_ID(0<=idx && idx<IIMAX, 0);
    return m_prop[idx];
    GUARD_LEAVE
}

void cWUIItem::SetText(int idx, const char *text)
{
    GUARD_ENTER("cWUIItem::SetText")
    WUI_CHECK_ID(0<=idx && idx<IIMAX, );
    int slot = wui_textslot(idx);
    if (slot < 0) {
        LogPrint(LOGC_ERR, "WUI: property %i takes no text.\n", idx);
        return;
    }
    int changed = !wui_sametext(m_text[slot], text);
    char *copy = STRDUP(text);
    if (m_text[slot]) FREE(m_text[slot]);
    m_text[slot] = copy;
    if (changed && m_dlg) m_dlg->AccItemChanged(m_id, idx);
    GUARD_LEAVE
}

const char *cWUIItem::GetText(int idx)
{
    GUARD_ENTER("cWUIItem::GetText")
    WUI_CHECK_ID(0<=idx && idx<IIMAX, NULL);
    int slot = wui_textslot(idx);
    return slot < 0 ? NULL : m_text[slot];
    GUARD_LEAVE
}

void cWUIItem::SetPoint(int idx, int x, int y)
{
    GUARD_ENTER("cWUIItem::SetPoint")
    WUI_CHECK_ID(0<=idx && idx<IIMAX-1, );
    SetInt(idx, x);
    SetInt(idx + 1, y);
    GUARD_LEAVE
}

POINT cWUIItem::GetPoint(int idx)
{
    GUARD_ENTER("cWUIItem::GetPoint")
    POINT point = { 0, 0 };
    WUI_CHECK_ID(0<=idx && idx<IIMAX-1, point);
    point.x = GetInt(idx);
    point.y = GetInt(idx + 1);
    return point;
    GUARD_LEAVE
}

void cWUIItem::SetRect(int idx, int left, int top, int right, int bottom)
{
    GUARD_ENTER("cWUIItem::SetRect")
    WUI_CHECK_ID(0<=idx && idx<IIMAX-3, );
    SetInt(idx, left);
    SetInt(idx + 1, top);
    SetInt(idx + 2, right);
    SetInt(idx + 3, bottom);
    GUARD_LEAVE
}

RECT cWUIItem::GetRect(int idx)
{
    GUARD_ENTER("cWUIItem::GetRect")
    RECT rect = { 0, 0, 0, 0 };
    WUI_CHECK_ID(0<=idx && idx<IIMAX-3, rect);
    rect.left = GetInt(idx);
    rect.top = GetInt(idx + 1);
    rect.right = GetInt(idx + 2);
    rect.bottom = GetInt(idx + 3);
    return rect;
    GUARD_LEAVE
}

int cWUIItem::Build()
{
    GUARD_ENTER("cWUIItem::Build")
    return 1;
    GUARD_LEAVE
}

void cWUIItem::Update()
{
    GUARD_ENTER("cWUIItem::Update")
    GUARD_LEAVE
}

void cWUIItem::Rescale()
{
}

const char *cWUIItem::Command()
{
    return m_text[wui_textslot(IIBUTCMDTEXT)];
}

int cWUIItem::Inside(int x, int y)
{
    RECT r = GetRect(IIRECT);
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// Redraws the item's rectangle with the dialog's next paint.
static void wui_repaint(cWUIItem *item)
{
    if (!item->m_dlg) return;
    item->m_dlg->InvalidateUnits(item->GetRect(IIRECT));
}

// Buttons only: a press inside toggles the pressed state (a check button
// answers its command on the press), a release of the captured plain button
// unpresses it and answers its command when inside, a cancel unpresses a
// plain button. Keys press wherever the pointer is: a key down presses a
// plain button and toggles a check button (which answers its command), the
// key up releases the pressed plain button and answers its command. The
// dialog runs the command after Notify has returned.
const char *cWUIItem::Notify(int event, int x, int y)
{
    GUARD_ENTER("cWUIItem::Notify")
    if (!GetInt(IIINTERACTIVE) || GetInt(IITYPE) != IITYPE_BUTTON || !m_dlg) return NULL;
    int check = GetInt(IIBUTCHECK);
    if (event == WUIEV_PRESS) {
        if (!Inside(x, y)) return NULL;
        SetInt(IIBUTPRESSED, GetInt(IIBUTPRESSED) == 0 ? 1 : 0);
        wui_repaint(this);
        return check ? Command() : NULL;
    }
    if (event == WUIEV_RELEASE) {
        if (m_id != m_dlg->m_capture || check) return NULL;
        SetInt(IIBUTPRESSED, 0);
        wui_repaint(this);
        return Inside(x, y) ? Command() : NULL;
    }
    if (event == WUIEV_KEYDOWN) {
        SetInt(IIBUTPRESSED, check && GetInt(IIBUTPRESSED) ? 0 : 1);
        wui_repaint(this);
        return check ? Command() : NULL;
    }
    if (event == WUIEV_KEYUP) {
        if (check || GetInt(IIBUTPRESSED) == 0) return NULL;
        SetInt(IIBUTPRESSED, 0);
        wui_repaint(this);
        return Command();
    }
    if (event == WUIEV_CANCEL && x == 0 && !check) {
        SetInt(IIBUTPRESSED, 0);
        wui_repaint(this);
    }
    return NULL;
    GUARD_LEAVE
}
