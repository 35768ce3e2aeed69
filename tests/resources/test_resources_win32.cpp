// The programs as built carry their resources, and the system loads them:
// the icon in each size, the cursors in each size with the hot spots the
// art gave them, bitmaps of the sizes the page scripts map drawn for each
// display scale, the page script (the shared
// helpers, then the program's own part) with CR LF line ends, the shared
// manifest and the version information.
//
// Paths are relative to the test's folder (the build passes them in), so
// that Wine finds them as a Windows program would.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TestSupport.h"

namespace {

// A bitmap's size in the pages' units (its pixels at 100 %) and its depth:
// 24 bits, or 8 with a palette (run-length encoded in the file).
struct Bitmap {
    int id;
    int width;
    int height;
    int bits;
};

// The display scales art is drawn for: the percent and the resource number
// offset of its bitmaps.
struct ArtScale {
    int percent;
    int offset;
};
const ArtScale kArtScales[] = {{100, 0}, {150, 1000}, {200, 2000}};

struct Program {
    const char *name;          // for the test names
    const char *exe;
    std::vector<const char *> scripts;   // its page script's parts in the repository
    const char *description;   // its version information
    const char *file_name;
    std::vector<Bitmap> bitmaps;
};

const Program kPrograms[] = {
    {"vexrun", VEX_VEXRUN_EXE, {VEX_COMMON_GS, VEX_VEXRUN_GS}, "Vexmoor Launcher", "vexrun.exe",
     {{104, 194, 56, 24}, {105, 200, 32, 8}, {106, 400, 400, 8}, {107, 36, 18, 8}}},
    {"vexsetup", VEX_VEXSETUP_EXE, {VEX_COMMON_GS, VEX_KITSUMS_GS, VEX_VEXSETUP_GS}, "Vexmoor Setup", "vexsetup.exe",
     {{104, 194, 56, 24}, {105, 200, 32, 8}, {106, 36, 18, 8}, {107, 400, 400, 8}}},
};

const int kIconId = 101;
const int kScriptId = 110;
const int kIconSizes[] = {16, 32, 48};

// Cursor resource and the cursor file the art generator drew for it.
struct Cursor {
    int id;
    const char *file;
};
const Cursor kCursors[] = {
    {102, VEX_ART_DIR "/cursor-drag.cur"},
    {103, VEX_ART_DIR "/cursor-button.cur"},
};

std::string ResourceBytes(HMODULE module, int id, const char *type)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return std::string();
    HGLOBAL loaded = LoadResource(module, found);
    const char *bytes = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

std::string WithCrLf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Width of an icon's or cursor's image, and its hot spot.
struct IconShape {
    int width;
    bool is_icon;
    POINT hot_spot;
};
IconShape ShapeOf(HICON icon)
{
    ICONINFO info = {};
    IconShape shape = {0, false, {0, 0}};
    if (!GetIconInfo(icon, &info)) return shape;
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    shape.width = bitmap.bmWidth;
    shape.is_icon = info.fIcon != FALSE;
    shape.hot_spot.x = (LONG)info.xHotspot;
    shape.hot_spot.y = (LONG)info.yHotspot;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return shape;
}

std::string VersionString(const std::vector<char> &info, const char *name)
{
    std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
    char *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void **>(&value), &length) || !value)
        return std::string();
    return std::string(value);
}

class ProgramResources : public testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        m_module = LoadLibraryExA(GetParam().exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_module) << GetParam().exe << " does not load";
    }
    void TearDown() override
    {
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = NULL;
};

TEST_P(ProgramResources, TheIconLoadsInEverySize)
{
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(LoadImageA(m_module, MAKEINTRESOURCEA(kIconId), IMAGE_ICON, size, size, 0));
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(size, ShapeOf(icon).width);
        DestroyIcon(icon);
    }
}

// Each cursor holds an image for 100, 150 and 200 % (32, 48 and 64
// pixels); the system picks the one of the size it asks for.
TEST_P(ProgramResources, TheCursorsLoadInEverySizeWithTheHotSpotsOfTheirArt)
{
    const int sizes[] = {32, 48, 64};
    for (const Cursor &cursor : kCursors) {
        std::string file = TestReadFile(cursor.file);
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(cursor.id * 100 + sizes[i]);
            // A cursor file's directory entries follow its 6-byte header, 16
            // bytes each; an entry keeps its hot spot at its bytes 4 and 6.
            size_t at = 6 + 16 * (size_t)i;
            ASSERT_GE(file.size(), at + 16) << cursor.file;
            ASSERT_EQ(sizes[i], (unsigned char)file[at]) << "the file's image " << i;
            POINT drawn = {(unsigned char)file[at + 4] | (unsigned char)file[at + 5] << 8,
                           (unsigned char)file[at + 6] | (unsigned char)file[at + 7] << 8};
            HCURSOR loaded = static_cast<HCURSOR>(
                LoadImageA(m_module, MAKEINTRESOURCEA(cursor.id), IMAGE_CURSOR, sizes[i], sizes[i], 0));
            ASSERT_NE(nullptr, loaded);
            IconShape shape = ShapeOf(loaded);
            EXPECT_FALSE(shape.is_icon);
            EXPECT_EQ(sizes[i], shape.width);
            EXPECT_EQ(drawn.x, shape.hot_spot.x);
            EXPECT_EQ(drawn.y, shape.hot_spot.y);
            DestroyCursor(loaded);
        }
    }
}

// Bitmap n at 100 %, 1000 + n at 150 % and 2000 + n at 200 %: the page's
// units times the scale, rounded to the nearest pixel.
TEST_P(ProgramResources, TheBitmapsHaveTheSizesThePageScriptsMapAtEveryScale)
{
    for (const Bitmap &expected : GetParam().bitmaps) {
        for (const ArtScale &scale : kArtScales) {
            int id = expected.id + scale.offset;
            SCOPED_TRACE(id);
            HBITMAP loaded = static_cast<HBITMAP>(
                LoadImageA(m_module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(nullptr, loaded);
            DIBSECTION dib = {};
            ASSERT_EQ((int)sizeof dib, GetObjectA(loaded, sizeof dib, &dib));
            EXPECT_EQ((expected.width * scale.percent + 50) / 100, dib.dsBm.bmWidth);
            EXPECT_EQ((expected.height * scale.percent + 50) / 100, dib.dsBm.bmHeight);
            EXPECT_EQ(expected.bits, dib.dsBm.bmBitsPixel);
            DeleteObject(loaded);
        }
    }
}

TEST_P(ProgramResources, TheScriptIsTheRepositoryPartsInOrderWithCrLfLineEnds)
{
    std::string source;
    for (const char *part : GetParam().scripts) {
        std::string text = TestReadFile(part);
        ASSERT_FALSE(text.empty()) << part;
        if (text.back() != '\n') text += '\n';
        source += text;
    }
    EXPECT_EQ(WithCrLf(source), ResourceBytes(m_module, kScriptId, "SCRIPT"));
}

TEST_P(ProgramResources, TheManifestIsTheSharedOne)
{
    std::string manifest = TestReadFile(VEX_MANIFEST);
    ASSERT_FALSE(manifest.empty()) << VEX_MANIFEST;
    EXPECT_EQ(manifest, ResourceBytes(m_module, 1, MAKEINTRESOURCEA(24)));
}

TEST_P(ProgramResources, TheVersionInformationNamesTheProductAndTheProgram)
{
    DWORD size = GetFileVersionInfoSizeA(GetParam().exe, NULL);
    ASSERT_NE(0u, size);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(GetParam().exe, 0, size, info.data()));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(MAKELONG(41, 0), (LONG)fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(41, 0), (LONG)fixed->dwProductVersionMS);
    EXPECT_EQ("Vexmoor", VersionString(info, "ProductName"));
    EXPECT_EQ("0.41", VersionString(info, "ProductVersion"));
    EXPECT_EQ("0.41", VersionString(info, "FileVersion"));
    EXPECT_EQ(GetParam().description, VersionString(info, "FileDescription"));
    EXPECT_EQ(GetParam().file_name, VersionString(info, "OriginalFilename"));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });

} // namespace
