// The current user's registry, read only.
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

#include <vector>

namespace {

// A key below HKEY_CURRENT_USER opened for reading, closed when it goes.
class Key {
 public:
  explicit Key(const std::wstring& subkey) {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::wstring RegistryFilePath() { return L"HKEY_CURRENT_USER"; }

bool RegKeyExists(const std::wstring& subkey) {
  const DWORD saved = GetLastError();   // a query leaves the last error alone
  const bool found = Key(subkey).get() != nullptr;
  SetLastError(saved);
  return found;
}

bool RegValueExists(const std::wstring& subkey, const std::wstring& name) {
  const DWORD saved = GetLastError();
  Key key(subkey);
  const bool found =
      key.get() && RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  SetLastError(saved);
  return found;
}

bool RegQueryString(const std::wstring& subkey, const std::wstring& name, std::wstring* value) {
  const DWORD saved = GetLastError();
  Key key(subkey);
  bool found = false;
  DWORD type = 0, bytes = 0;
  if (key.get() && RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      type == REG_SZ) {
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
      std::wstring text(buffer.data(), size / sizeof(wchar_t));
      while (!text.empty() && text.back() == L'\0') text.pop_back();
      *value = text;
      found = true;
    }
  }
  SetLastError(saved);
  return found;
}

// The registry is the system's own here: tests write their keys into it.
void SetRegistryFileForTests(const std::wstring&) {}
