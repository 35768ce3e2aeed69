// The steps of a copy around the writing of its parts (VexSetupCopy.h): the
// destination's folders made, the parts taking their names with the older
// files moved aside, then the older files removed; or the whole copy undone.
#include "VexSetupCopy.h"
#include <cstdio>
#include <cwchar>
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"

static_assert(sizeof SETUP_OLDSUFFIX <= sizeof SETUP_PARTSUFFIX, "an item's old path fits where its part does");

// --- Folders -------------------------------------------------------------------------------------

static int PlaceIsSeparator(WCHAR c)
{
    return c == L'\\' || c == L'/';
}

// Cuts the last part of a path; 0 when nothing above it can be cut.
static int PlaceCutLast(WCHAR *path)
{
    GUARD_ENTER("PlaceCutLast")
    size_t length = wcslen(path);
    while (length && !PlaceIsSeparator(path[length - 1])) length--;
    if (length <= 1 || path[length - 2] == L':') return 0;   // a root stays
    while (length && PlaceIsSeparator(path[length - 1])) length--;
    path[length] = 0;
    return length > 0;
    GUARD_LEAVE
}

static int PlaceIsFolder(const WCHAR *path)
{
    GUARD_ENTER("PlaceIsFolder")
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    GUARD_LEAVE
}

// Makes the folder and the missing ones above it: how many were made.
static int PlaceMakeFolders(const WCHAR *path)
{
    GUARD_ENTER("PlaceMakeFolders")
    if (PlaceIsFolder(path)) return 0;
    WCHAR parent[MAX_PATH];
    wcscpy(parent, path);
    int made = PlaceCutLast(parent) ? PlaceMakeFolders(parent) : 0;
    return CreateDirectoryW(path, NULL) ? made + 1 : made;
    GUARD_LEAVE
}

// The job's folder without separators at its end.
static int PlaceFolder(const cCopyJob *job, WCHAR *wide)
{
    GUARD_ENTER("PlaceFolder")
    if (plat_widen(job->folder, wide, MAX_PATH) < 0) return 0;
    size_t length = wcslen(wide);
    while (length > 1 && PlaceIsSeparator(wide[length - 1]) && wide[length - 2] != L':') wide[--length] = 0;
    return 1;
    GUARD_LEAVE
}

void CopyMakeFolder(cCopyJob *job)
{
    GUARD_ENTER("CopyMakeFolder")
    WCHAR wide[MAX_PATH];
    job->madefolders = PlaceFolder(job, wide) ? PlaceMakeFolders(wide) : 0;
    GUARD_LEAVE
}

// Removes the folders the copy made, the deepest first; one that is no
// longer empty stays, and so do those above it.
static void PlaceRemoveFolders(cCopyJob *job)
{
    GUARD_ENTER("PlaceRemoveFolders")
    WCHAR wide[MAX_PATH];
    if (!PlaceFolder(job, wide)) return;
    for (; job->madefolders > 0; job->madefolders--) {
        if (!RemoveDirectoryW(wide) || !PlaceCutLast(wide)) break;
    }
    GUARD_LEAVE
}

// --- Names ----------------------------------------------------------------------------------------

// Moves a file; the system's answer.
static int PlaceMove(const char *from, const char *to)
{
    GUARD_ENTER("PlaceMove")
    WCHAR widefrom[MAX_PATH], wideto[MAX_PATH];
    return plat_widen(from, widefrom, MAX_PATH) >= 0 && plat_widen(to, wideto, MAX_PATH) >= 0 &&
           MoveFileExW(widefrom, wideto, MOVEFILE_REPLACE_EXISTING);
    GUARD_LEAVE
}

// Deletes a file, read-only or not.
static int PlaceDelete(const char *path)
{
    GUARD_ENTER("PlaceDelete")
    WCHAR wide[MAX_PATH];
    if (plat_widen(path, wide, MAX_PATH) < 0) return 0;
    SetFileAttributesW(wide, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(wide);
    GUARD_LEAVE
}

// 1 a file has the path, 0 nothing has, -1 a folder or something the
// system will not say.
static int PlaceHasFile(const char *path)
{
    GUARD_ENTER("PlaceHasFile")
    WCHAR wide[MAX_PATH];
    if (plat_widen(path, wide, MAX_PATH) < 0) return -1;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : -1;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? -1 : 1;
    GUARD_LEAVE
}

// The part takes the file's name; an older file of the name moves aside.
static int PlaceOne(cCopyJob *job, cCopyItem *item)
{
    GUARD_ENTER("PlaceOne")
    int has = PlaceHasFile(item->dest);
    if (has == 1 && PlaceMove(item->dest, item->old)) item->state |= COPY_MOVEDOLD;
    if (has == 0 || (item->state & COPY_MOVEDOLD)) {
        if (PlaceMove(item->part, item->dest)) {
            item->state |= COPY_PLACED;
            return 1;
        }
    }
    return CopyFault(job, "replace file failed.\n", item->name, "%s cannot replace the file of its name.");
    GUARD_LEAVE
}

int CopyPlaceAll(cCopyJob *job)
{
    GUARD_ENTER("CopyPlaceAll")
    for (int i = 0; i < job->count; i++) {
        cCopyItem *item = &job->items[i];
        if ((item->state & COPY_PARTDONE) && !PlaceOne(job, item)) return 0;
    }
    return 1;
    GUARD_LEAVE
}

// An older file that cannot be removed (a program still holds it) is said
// in the log and left.
void CopyDropOld(cCopyJob *job)
{
    GUARD_ENTER("CopyDropOld")
    for (int i = 0; i < job->count; i++) {
        cCopyItem *item = &job->items[i];
        if (!(item->state & COPY_MOVEDOLD) || PlaceDelete(item->old)) continue;
        char line[PLAT_PATHSIZE + 32];
        snprintf(line, sizeof line, "old file left: %s\n", item->old);
        CopyLogLine(job, line);
    }
    GUARD_LEAVE
}

// In the reverse order: what was placed goes, the older file comes back,
// the part goes; then the folders the copy made.
void CopyUndo(cCopyJob *job)
{
    GUARD_ENTER("CopyUndo")
    for (int i = job->count - 1; i >= 0; i--) {
        cCopyItem *item = &job->items[i];
        if (item->state & COPY_PLACED) PlaceDelete(item->dest);
        if (item->state & COPY_MOVEDOLD) PlaceMove(item->old, item->dest);
        if ((item->state & COPY_PARTDONE) && !(item->state & COPY_PLACED)) PlaceDelete(item->part);
        item->state = 0;
    }
    PlaceRemoveFolders(job);
    GUARD_LEAVE
}
