// The files a page is compiled from, in the order the build joins them
// (cmake/resources/Resources.cmake): the shared page helpers, the part the
// build puts between (the setup's kit list, stood in), the program's page
// script; and the watch on them.
//
// The watch notes each file's last write time and size, for the sources
// and for every file their "#include" lines name (and those files' own,
// read the same way: a name is taken as the compiler takes it, relative to
// the current folder); a file that appears or goes counts as changed. The
// system tells of changes in the files' folders (a change notification per
// folder, which the preview's loop waits on); the loop then compares the
// stamps (PreviewLoop.cpp).
#include "Preview.h"
#include <cstdio>
#include <cstring>
#include "Common/Util.h"
#include "Gs/gscodes.h"
#include "Platform/PlatformWide.h"

#define PREVIEW_MAXWATCH   64                  // files watched, sources and includes
#define PREVIEW_MAXFOLDERS 16                  // folders whose changes wake the loop
#define PREVIEW_COMMONPATH "VexCommon\\vexui.gs"

cPreviewSources g_previewsources;

struct cWatchedFile {
    char     path[PLAT_PATHSIZE];
    int      present;
    FILETIME written;
    DWORD    size;
};

static cWatchedFile s_watch[PREVIEW_MAXWATCH];
static int          s_watchcount;
static HANDLE       s_folders[PREVIEW_MAXFOLDERS];   // change notifications
static char         s_foldernames[PREVIEW_MAXFOLDERS][PLAT_PATHSIZE];
static int          s_foldercount;

// --- Finding the helpers ---------------------------------------------------------------

static int FileExists(const char *path)
{
    WCHAR wide[MAX_PATH];
    if (plat_widen(path, wide, MAX_PATH) < 0) return 0;
    DWORD attributes = GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int PreviewFindCommon(const char *script, char *out)
{
    char folder[PLAT_PATHSIZE];
    snprintf(folder, sizeof folder, "%s", script);
    while (file_cutname(folder)) {
        if (snprintf(out, PLAT_PATHSIZE, "%s\\%s", folder, PREVIEW_COMMONPATH) < PLAT_PATHSIZE && FileExists(out))
            return 1;
    }
    out[0] = 0;
    return 0;
}

// --- Compiling -------------------------------------------------------------------------

// A file as the compiler reads it; a file it cannot read is said here (the
// compiler's FILEERROR is silent).
static int CompileFile(gsVM *vm, const char *path)
{
    if (!FileExists(path)) {
        PreviewSay("cannot read %s", path);
        return FILEERROR;
    }
    return gs_compilefile(vm, path);
}

int PreviewCompile(gsVM *vm)
{
    const cPreviewSources &sources = g_previewsources;
    int ret = GS_OK;
    if (sources.common[0]) ret = CompileFile(vm, sources.common);
    if (ret == GS_OK && sources.program->builtpart) {
        // The buffer functions want two NUL bytes at the end, and a
        // buffer they may write in.
        size_t length = strlen(sources.program->builtpart);
        char *text = new char[length + 2];
        memcpy(text, sources.program->builtpart, length);
        text[length] = text[length + 1] = 0;
        ret = gs_compilebuffer(vm, text, (int)length + 2, "(the kit's list, stood in)");
        delete[] text;
    }
    if (ret == GS_OK) ret = CompileFile(vm, sources.script);
    return ret;
}

// --- The watch -------------------------------------------------------------------------

static void Stamp(cWatchedFile *file)
{
    WCHAR wide[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA data;
    file->present = plat_widen(file->path, wide, MAX_PATH) >= 0 &&
                    GetFileAttributesExW(wide, GetFileExInfoStandard, &data);
    file->written = file->present ? data.ftLastWriteTime : FILETIME{ 0, 0 };
    file->size = file->present ? data.nFileSizeLow : 0;
}

static void Watch(const char *path);

// The name an "#include" line gives, into name (size bytes); 0 for any
// other line.
static int IncludeName(const char *line, char *name, size_t size)
{
    static const char directive[] = "#include";
    while (*line == ' ' || *line == '\t') line++;
    if (strncmp(line, directive, sizeof directive - 1) != 0) return 0;
    const char *open = strchr(line + sizeof directive - 1, '"');
    const char *close = open ? strchr(open + 1, '"') : NULL;
    if (!close || (size_t)(close - open - 1) >= size) return 0;
    memcpy(name, open + 1, close - open - 1);
    name[close - open - 1] = 0;
    return 1;
}

// The names of the file's "#include" lines, each watched in its turn.
static void WatchIncludes(const char *path)
{
    FILE *file = plat_fopen(path, "rb");
    if (!file) return;
    char line[PLAT_PATHSIZE + 32], name[PLAT_PATHSIZE];
    while (fgets(line, sizeof line, file))
        if (IncludeName(line, name, sizeof name)) Watch(name);
    fclose(file);
}

// The folder of the file (a full path) joins those whose changes are
// waited on.
static void WatchFolder(const char *path)
{
    char folder[PLAT_PATHSIZE];
    WCHAR wide[MAX_PATH];
    snprintf(folder, sizeof folder, "%s", path);
    if (!file_cutname(folder) || s_foldercount >= PREVIEW_MAXFOLDERS) return;
    for (int i = 0; i < s_foldercount; i++)
        if (strcmp(s_foldernames[i], folder) == 0) return;
    if (plat_widen(folder, wide, MAX_PATH) < 0) return;
    HANDLE note = FindFirstChangeNotificationW(
        wide, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (note == INVALID_HANDLE_VALUE) return;   // the poll still sees its changes
    snprintf(s_foldernames[s_foldercount], PLAT_PATHSIZE, "%s", folder);
    s_folders[s_foldercount++] = note;
}

// A file once, by its full path, then what it includes; an include loop
// ends at the file already watched.
static void Watch(const char *name)
{
    char path[PLAT_PATHSIZE];
    if (plat_full_path(name, path, sizeof path) <= 0) return;
    for (int i = 0; i < s_watchcount; i++)
        if (strcmp(s_watch[i].path, path) == 0) return;
    if (s_watchcount >= PREVIEW_MAXWATCH) return;
    cWatchedFile *file = &s_watch[s_watchcount++];
    snprintf(file->path, sizeof file->path, "%s", path);
    Stamp(file);
    WatchFolder(path);
    WatchIncludes(path);
}

void PreviewSourcesTake()
{
    for (int i = 0; i < s_foldercount; i++) FindCloseChangeNotification(s_folders[i]);
    s_foldercount = 0;
    s_watchcount = 0;
    if (g_previewsources.common[0]) Watch(g_previewsources.common);
    Watch(g_previewsources.script);
}

int PreviewSourcesWaits(HANDLE **handles)
{
    *handles = s_folders;
    return s_foldercount;
}

void PreviewSourcesNoted(int index)
{
    if (0 <= index && index < s_foldercount) FindNextChangeNotification(s_folders[index]);
}

const char *PreviewSourcesChanged()
{
    for (int i = 0; i < s_watchcount; i++) {
        cWatchedFile now = s_watch[i];
        Stamp(&now);
        if (now.present != s_watch[i].present || now.size != s_watch[i].size ||
            CompareFileTime(&now.written, &s_watch[i].written) != 0)
            return s_watch[i].path;
    }
    return NULL;
}
