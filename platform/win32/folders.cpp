// The program's own path, the user's folders, the INI profile functions, resources
// compiled into the program and the cabinet iterator of the Setup API.
#include "platform/system.h"
#include "platform/common/profile_rules.h"
#include "platform/win32/win32_internal.h"

#include <setupapi.h>
#include <shlobj.h>

#include <vector>

using win32_internal::Handle;
using win32_internal::KnownFolder;

std::wstring GetModuleFileNameW() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring LocalAppDataFolder() { return KnownFolder(CSIDL_LOCAL_APPDATA); }

std::wstring ProgramConfigFolder() {
  const std::wstring roaming = KnownFolder(CSIDL_APPDATA);
  return roaming.empty() ? std::wstring() : roaming + L"\\corvid-theme-maker";
}

bool IsFolderWritable(const std::wstring& path) {
  // The only sure answer: create a file there, which goes again when closed.
  const DWORD saved = GetLastError();
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    const std::wstring probe = path + L"\\.corvid-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(GetTickCount() + attempt);
    Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file.valid()) {
      SetLastError(saved);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  SetLastError(saved);
  return false;
}

// ---- INI profiles -----------------------------------------------------------------

std::wstring GetPrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue, const std::wstring& file) {
  if (section.empty() || key.empty() || file.empty()) return defaultValue;
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                    buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    if (length + 1 < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 4);
  }
}

bool WritePrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                const std::wstring& value, const std::wstring& file) {
  if (file.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // No section: the system's cached copy of the file is flushed.
  if (section.empty()) return ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str()) || true;
  // The system writes whatever it is given: what would break the file's lines, be cut
  // short or read back as another name is refused here, and a value that reading would
  // change is quoted.
  const std::wstring s = profile_rules::Trimmed(section);
  const std::wstring k = profile_rules::Trimmed(key);
  if (profile_rules::Refused(s, k, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // A new file starts as UTF-16 (a byte-order mark alone): the profile functions then
  // keep every character, where a file in the ANSI code page would lose those it lacks.
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    win32_internal::Handle created(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (created.valid()) win32_internal::WriteAll(created.get(), "\xFF\xFE", 2);
  }
  return ::WritePrivateProfileStringW(s.c_str(), k.c_str(), profile_rules::Written(value).c_str(), file.c_str()) !=
         0;
}

// ---- resources --------------------------------------------------------------------

std::string LoadResourceBytes(const std::wstring& type, int id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type.c_str());
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return {};
  return std::string(static_cast<const char*>(data), size);
}

// ---- cabinets ---------------------------------------------------------------------

namespace {

struct CabinetContext {
  const std::function<std::wstring(const CabinetFile&)>* targetFor;
};

UINT CALLBACK CabinetCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR) {
  auto* cabinet = static_cast<CabinetContext*>(context);
  if (notification != SPFILENOTIFY_FILEINCABINET) return NO_ERROR;
  auto* info = reinterpret_cast<FILE_IN_CABINET_INFO_W*>(param1);
  CabinetFile file;
  file.name = info->NameInCabinet ? info->NameInCabinet : L"";
  file.size = info->FileSize;
  const std::wstring target = *cabinet->targetFor ? (*cabinet->targetFor)(file) : std::wstring();
  if (target.empty() || target.size() >= MAX_PATH) return FILEOP_SKIP;
  target.copy(info->FullTargetName, target.size());
  info->FullTargetName[target.size()] = L'\0';
  return FILEOP_DOIT;
}

}  // namespace

bool IterateCabinet(const std::wstring& cabinetPath,
                    const std::function<std::wstring(const CabinetFile&)>& targetFor) {
  CabinetContext context{&targetFor};
  SetLastError(0);
  if (SetupIterateCabinetW(cabinetPath.c_str(), 0, CabinetCallback, &context)) return true;
  if (GetLastError() == 0) SetLastError(ERROR_INVALID_DATA);
  return false;
}
