// Path pieces over the system's separator (platform/paths.h).
#include "platform/paths.h"

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder;
  path += kPathSeparator;
  path += name;
  return path;
}

std::wstring JoinPath(const std::wstring& folder, std::initializer_list<std::wstring> names) {
  std::wstring path = folder;
  for (const std::wstring& name : names) path = JoinPath(path, name);
  return path;
}

// find_last_of with a single character finds only that character, so on Linux a backslash is an
// ordinary name character.
size_t LastPathSeparator(const std::wstring& path) { return path.find_last_of(kPathSeparator); }

std::wstring PathFileName(const std::wstring& path) {
  const size_t separator = LastPathSeparator(path);
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool HasDriveRoot(const std::wstring& path) {
#ifdef _WIN32
  // Any ':' past the first character counts: "C:\data" has its colon at 1 and gives true, ":data"
  // gives false.
  const size_t colon = path.find_last_of(L':');
  return colon != std::wstring::npos && colon != 0;
#else
  return !path.empty() && path[0] == L'/';
#endif
}

bool NamesADrive(const std::wstring& path) {
#ifdef _WIN32
  // Only the second character is checked, so "C:x" counts.
  return path.size() >= 2 && path[1] == L':';
#else
  return false;
#endif
}

std::wstring ParentFolder(const std::wstring& path) {
  const size_t separator = LastPathSeparator(path);
  if (separator == std::wstring::npos) return {};
#ifdef _WIN32
  // A leading backslash, as in "\name", leaves no parent.
  if (separator == 0) return {};
#else
  // "/name" gives the root "/" rather than an empty string.
  if (separator == 0) return L"/";
#endif
  // For example, "a/b/c" gives "a/b", and "a/b/" also gives "a/b".
  return path.substr(0, separator);
}
