#include "app/settings.h"

#include <cstdint>

#include "app/wizard_dialogs.h"
#include "platform/paths.h"
#include "platform/system.h"

namespace {

constexpr size_t kPathBuffer = 260;   // units, terminator included

}  // namespace

std::wstring SettingsFilePath() {
  const std::wstring beside = SettingsPathFor(GetModuleFileNameW());
  if (beside.empty()) return {};
  const size_t slash = LastPathSeparator(beside);
  if (slash == std::wstring::npos || IsFolderWritable(slash == 0 ? L"/" : beside.substr(0, slash)))
    return beside;
  // An installed program's folder takes no files: the user's config folder does.
  const std::wstring fallback = ProgramConfigFolder() + beside.substr(slash);
  return Utf16Length(fallback) > kPathBuffer - 1 ? std::wstring() : fallback;
}

std::wstring SettingsPathFor(const std::wstring& exe) {
  // A truncated module path would name some other file: no settings then.
  if (exe.empty() || Utf16Length(exe) > kPathBuffer - 1) return {};
  // Executables here usually have no extension, and a folder may hold a '.': look
  // for the extension in the file name only, and add one when there is none.
  const size_t nameStart = LastPathSeparator(exe) + 1;   // npos + 1 == 0
  const size_t dot = exe.find_last_of(L'.');
  std::wstring path;
  if (dot != std::wstring::npos && dot > nameStart)   // a leading dot starts no extension
    path = exe.substr(0, dot) + L".ini";
  else
    path = exe + L".ini";
  if (Utf16Length(path) > kPathBuffer - 1) return {};
  return path;
}

bool ReadSetting(const std::wstring& key, std::wstring* out) {
  const std::wstring file = SettingsFilePath();
  if (file.empty()) return false;
  std::wstring value = GetPrivateProfileStringW(L"main", key, L"", file);
  // The value comes through a 260-unit buffer: 259 units at most, and a character
  // that needs two units goes whole or not at all.
  value.resize(Utf16Prefix(value, kPathBuffer - 1));
  *out = value;
  return !value.empty();
}

bool WriteLastWorkPath(const std::wstring& value) { return WriteSetting(L"lastworkpath", value); }

bool WriteSetting(const std::wstring& key, const std::wstring& value) {
  const std::wstring file = SettingsFilePath();
  if (file.empty()) return false;
  const std::wstring folder = ParentFolder(file);
  if (!folder.empty() && !IsDirectoryW(folder)) CreateDirectoryTree(folder);   // the config folder
  WritePrivateProfileStringW(L"", L"", L"", file);   // flush the cached copy
  return WritePrivateProfileStringW(L"main", key, value, file);
}
