// The natives of items: "ItemNew", "ItemSelect", "ItemBuild", "ItemGet",
// "ItemSet", "ItemGetText".
//
// Scripts see an item as its index in the current dialog and compute with
// it (the next item, the one two before). "ItemSet" sets consecutive
// properties, so that one call sets a point, a rectangle, four colours or
// four borders. Nothing here repaints: scripts call "DlgRepaint".
#include <cstring>
#include "Debug/Debug.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "WuiScript/WUIScript.h"
#include "WuiScript/WUIScriptNative.h"
#include "Gs/gscodes.h"

#define WUI_MAXCLASSNAME 64   // an item class name keeps what fits, terminator included

// The class "ItemNew" creates: "cWUIItem", unless the one argument is a
// string with text.
static void wui_itemclass(gsVM *vm, char *name)
{
    GUARD_ENTER("wui_itemclass")
    const char *given = gs_argcount(vm) == 1 ? gs_argstr(vm, 0) : NULL;
    strcpy(name, "cWUIItem");
    if (!given || !given[0]) return;
    strncpy(name, given, WUI_MAXCLASSNAME - 1);
    name[WUI_MAXCLASSNAME - 1] = 0;
    GUARD_LEAVE
}

// A new object of the class when it is an item class; null (after the
// assertion) when the class is unknown or makes no item.
static cWUIItem *wui_newitem(const char *classname)
{
    GUARD_ENTER("wui_newitem")
    cClass *item = CreateClass(classname);
    ASSERT(item!=NULL);
    if (!item) return NULL;
    ASSERT(item->IsKindOf("cWUIItem"));
    if (!item->IsKindOf("cWUIItem")) {
        DEL(item);
        return NULL;
    }
    return static_cast<cWUIItem *>(item);
    GUARD_LEAVE
}

// The item goes into the dialog's next slot and becomes the current item.
// When none is made, none is current: the calls that follow must not
// change the item made before.
int gsItemNew(gsVM *vm)
{
    GUARD_ENTER("gsItemNew")
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    g_lastitem = WUI_ITEMFAILED;
    ASSERT(dlg->m_itemcount<MAX_WUIITEMS);
    if (dlg->m_itemcount >= MAX_WUIITEMS) return 0;
    char classname[WUI_MAXCLASSNAME];
    wui_itemclass(vm, classname);
    cWUIItem *item = wui_newitem(classname);
    if (!item) return 0;
    int index = dlg->AddItem(item);
    if (index < 0) {   // the dialog refused it: it stays ours
        DEL(item);
        return 0;
    }
    g_lastitem = index;
    return gs_pushint(vm, index);
    GUARD_LEAVE
}

// Any index below the first is no item (never the mark of a failed
// "ItemNew").
int gsItemSelect(gsVM *vm)
{
    GUARD_ENTER("gsItemSelect")
    int index = wui_argint(vm, 0);
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    g_lastitem = index < 0 ? -1 : index;
    wui_item("ItemSelect");   // asserts when the index is outside the dialog's items
    return 0;
    GUARD_LEAVE
}

int gsItemBuild(gsVM *vm)
{
    GUARD_ENTER("gsItemBuild")
    cWUIItem *item = wui_item("ItemBuild");
    if (item) item->Build();
    return 0;
    GUARD_LEAVE
}

int gsItemGet(gsVM *vm)
{
    GUARD_ENTER("gsItemGet")
    cWUIItem *item = wui_item("ItemGet");
    if (!item) return 0;
    int id = wui_propid(vm);
    if (id < 0) return 0;
    return gs_pushint(vm, item->GetInt(id));
    GUARD_LEAVE
}

// A string argument without text reads as a null text.
static void wui_setprop(gsVM *vm, cWUIItem *item, int target, const gsObj &value)
{
    GUARD_ENTER("wui_setprop")
    if (value.type == GS_STR)
        item->SetText(target, gso_text(value));
    else if (value.type == GS_INT)
        item->SetInt(target, value.i);
    else
        gs_raise(vm, USER, 0, 0, NULL);
    GUARD_LEAVE
}

// Values 1, 2, ... go to the properties id, id + 1, ...; a value of another
// type is reported and the next value still goes to its property. The
// item's accessors assert each target id.
int gsItemSet(gsVM *vm)
{
    GUARD_ENTER("gsItemSet")
    cWUIItem *item = wui_item("ItemSet");
    if (!item) return 0;
    int id = wui_propid(vm);
    if (id < 0) return 0;
    for (int i = 1; i < gs_argcount(vm); i++) wui_setprop(vm, item, id + i - 1, gs_argneed(vm, i));
    return 0;
    GUARD_LEAVE
}

// The length of the longest start of the text that a script string holds
// (GS_MAXSIZE - 1 bytes), cut before a character, never inside one.
static size_t wui_scriptlength(const char *text, size_t length)
{
    const size_t most = GS_MAXSIZE - 1;
    if (length <= most) return length;
    size_t cut = most;
    while (cut > 0 && ((unsigned char)text[cut] & 0xc0) == 0x80) cut--;
    return cut;
}

// A copy of the text; a property without text gives a string without text.
// A text longer than a script string holds (an edit control's) gives its
// start, with a line on LOGC_ERR that says how much was left out.
int gsItemGetText(gsVM *vm)
{
    GUARD_ENTER("gsItemGetText")
    cWUIItem *item = wui_item("ItemGetText");
    if (!item) return 0;
    int id = wui_propid(vm);
    if (id < 0) return 0;
    const char *text = item->GetText(id);
    size_t length = text ? strlen(text) : 0;
    size_t kept = wui_scriptlength(text, length);
    if (kept == length) return gs_pushstr(vm, text);
    LogPrint(LOGC_ERR, "WUI: ItemGetText: the text of item %i has %u bytes; the script gets the first %u.\n",
             g_lastitem, (unsigned)length, (unsigned)kept);
    char *start = (char *)MALLOC(kept + 1);
    memcpy(start, text, kept);
    start[kept] = 0;
    int pushed = gs_pushstr(vm, start);
    FREE(start);
    return pushed;
    GUARD_LEAVE
}
