// What the Windows suites ask of the system beyond the program's own calls: a fresh
// folder, files written and read as bytes, and keys written to the current user's
// registry (the program only reads it). Kept apart from <windows.h>, whose names the
// program's headers share.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& path() const { return path_; }
  std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

std::string BytesOf(const std::wstring& path);
void PutBytes(const std::wstring& path, const std::string& bytes);
// Writes a string value below HKEY_CURRENT_USER (the key is created); false on failure.
bool WriteRegistryString(const std::wstring& subkey, const std::wstring& name, const std::wstring& value);
// Removes a key below HKEY_CURRENT_USER with everything under it.
void RemoveRegistryKey(const std::wstring& subkey);
// The number of plain files in a folder.
int CountFiles(const std::wstring& folder);
