// Files and folders of the application layer's tests: existence, writing,
// removing a whole tree, fresh folders, this program's folder and the
// current one. Shared by the program-native and setup fixtures. Paths are
// UTF-8, as the programs' own, and reach the system in their wide forms,
// so that folders with any name can be made and looked at.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

inline std::wstring Wide(const std::string &utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, NULL, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], n);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

inline std::string Utf8(const std::wstring &wide)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, NULL, 0, NULL, NULL);
    std::string utf8(n > 0 ? n : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], n, NULL, NULL);
    utf8.resize(strlen(utf8.c_str()));
    return utf8;
}

inline bool Exists(const std::string &path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

inline void WriteBytes(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), (size_t)written) << path;
}

inline bool CopyInto(const std::string &from, const std::string &to)
{
    return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE) != 0;
}

// Removes a file or a folder with everything in it.
inline void RemoveTree(const std::string &path)
{
    std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(wide.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((wide + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") RemoveTree(path + "\\" + Utf8(name));
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(wide.c_str());
}

// A fresh, empty folder.
inline std::string FreshFolder(const std::string &path)
{
    RemoveTree(path);
    CreateDirectoryW(Wide(path).c_str(), NULL);
    return path;
}

// The folder of this test program.
inline std::string ProgramFolder()
{
    WCHAR path[MAX_PATH] = L"";
    GetModuleFileNameW(NULL, path, MAX_PATH);
    std::string text = Utf8(path);
    return text.substr(0, text.rfind('\\'));
}

inline std::string CurrentFolder()
{
    WCHAR path[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, path);
    return Utf8(path);
}

// Folder names beyond any one legacy code page: accents, Greek, Han, an
// emoji (a pair of UTF-16 units), and the characters the command
// interpreter and the gs lexer treat specially.
const char *const kForeignNames[] = {
    "\xC3\x89preuve \xCE\xA9 \xE6\xBC\xA2\xE5\xAD\x97",   // Épreuve Ω 漢字
    "\xF0\x9F\x98\x80 dir",                               // 😀 dir
    "Vex 50% & ^y !x! (x86) \xC3\xA9t\xC3\xA9",           // Vex 50% & ^y !x! (x86) été
};

} // namespace
