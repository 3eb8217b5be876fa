// Paths as the system writes them. On Windows they are the program's own: a drive
// letter, and a backslash between a folder and a name. On Linux '/' stands where the
// program puts a backslash, and an absolute path stands where it demands a drive
// letter.
#pragma once

#include <initializer_list>
#include <string>

#ifdef _WIN32
constexpr wchar_t kPathSeparator = L'\\';
#else
constexpr wchar_t kPathSeparator = L'/';
#endif

// `folder`, one separator and `name`; nothing is trimmed, so a folder that already
// ends in a separator gives a doubled one, as the system accepts.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// `folder` and each of `names` in turn, one separator between each.
std::wstring JoinPath(const std::wstring& folder, std::initializer_list<std::wstring> names);
// The position of the last separator in `path`, or npos.
size_t LastPathSeparator(const std::wstring& path);
// The text after the last separator; the whole path when it has none.
std::wstring PathFileName(const std::wstring& path);
// Whether `path` is rooted as the program demands of a folder it creates: a drive
// letter (a ':' after the first character) on Windows, a leading '/' on Linux.
bool HasDriveRoot(const std::wstring& path);
// Whether a name taken from a file (a manifest's image) starts with a drive ("C:"),
// which makes it no name inside a folder. Always false on Linux, where that is a
// file name like any other.
bool NamesADrive(const std::wstring& path);
// `path` cut just before its last separator; empty when it has none, or when the
// separator is its first character (on Linux that is the root, "/").
std::wstring ParentFolder(const std::wstring& path);
