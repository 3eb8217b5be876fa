/*
 * Carries out the Windows suites' registry, folder, keyboard and window helpers directly on the
 * Win32 API. A registry path names its hive first: Hive splits it, and OpenKey holds the opened
 * handle only for the length of one call, closing it on scope exit, so each value function opens
 * and closes its own key. PostKey queues messages for the receiving window's message loop to take
 * later instead of sending them, and HoldKeys changes only this thread's keyboard state.
 * ActiveSystemDialog scans this thread's top-level windows.
 */
#include "tests/windows/win32_support.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The hive a key names first, and the rest; no hive for a name it does not know.
HKEY Hive(const std::wstring& key, std::wstring* subkey) {
  // With no backslash, substr(0, npos) takes the whole name as the hive and the subkey is empty;
  // "HKEY_CURRENT_USER\\Software\\X" gives hive "HKEY_CURRENT_USER" and subkey "Software\\X".
  const size_t slash = key.find(L'\\');
  const std::wstring hive = key.substr(0, slash);
  *subkey = slash == std::wstring::npos ? std::wstring() : key.substr(slash + 1);
  if (hive == L"HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
  if (hive == L"HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
  return nullptr;
}

// A key opened (created when asked) for `access`, closed when it goes.
class OpenKey {
 public:
  OpenKey(const std::wstring& key, REGSAM access, bool create) {
    std::wstring subkey;
    const HKEY hive = Hive(key, &subkey);
    if (!hive) return;
    const LONG result = create ? RegCreateKeyExW(hive, subkey.c_str(), 0, nullptr, 0, access, nullptr, &key_, nullptr)
                               : RegOpenKeyExW(hive, subkey.c_str(), 0, access, &key_);
    // Resetting on failure keeps the destructor from closing anything and makes get() report the
    // failure.
    if (result != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool CreateRegistryKey(const std::wstring& key) { return OpenKey(key, KEY_WRITE, true).get() != nullptr; }

bool WriteRegistryValue(const std::wstring& key, const std::wstring& name, unsigned long type,
                        const std::string& bytes) {
  OpenKey open(key, KEY_WRITE, true);
  return open.get() && RegSetValueExW(open.get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

bool ReadRegistryValue(const std::wstring& key, const std::wstring& name, unsigned long* type, std::string* bytes) {
  OpenKey open(key, KEY_READ, false);
  // The first query passes no buffer, so it only reports the value's size in bytes, which sizes
  // the buffer for the second query.
  DWORD kind = 0, size = 0;
  if (!open.get() || RegQueryValueExW(open.get(), name.c_str(), nullptr, &kind, nullptr, &size) != ERROR_SUCCESS)
    return false;
  bytes->assign(size, '\0');
  if (RegQueryValueExW(open.get(), name.c_str(), nullptr, &kind, reinterpret_cast<BYTE*>(bytes->data()), &size) !=
      ERROR_SUCCESS)
    return false;
  // The second query can report fewer bytes than the first, so the string is cut to what was
  // actually written.
  bytes->resize(size);
  *type = kind;
  return true;
}

void RemoveRegistryValue(const std::wstring& key, const std::wstring& name) {
  OpenKey open(key, KEY_WRITE, false);
  if (open.get()) RegDeleteValueW(open.get(), name.c_str());
}

void RemoveRegistryTree(const std::wstring& key) {
  std::wstring subkey;
  if (const HKEY hive = Hive(key, &subkey)) RegDeleteTreeW(hive, subkey.c_str());
}

bool WriteRegistryString(const std::wstring& subkey, const std::wstring& name, const std::wstring& value) {
  // The byte count includes the terminating null, as REG_SZ data carries it: "ab" becomes 3
  // wchar_t, 6 bytes.
  const std::string bytes(reinterpret_cast<const char*>(value.c_str()), (value.size() + 1) * sizeof(wchar_t));
  return WriteRegistryValue(L"HKEY_CURRENT_USER\\" + subkey, name, REG_SZ, bytes);
}

void RemoveRegistryKey(const std::wstring& subkey) { RemoveRegistryTree(L"HKEY_CURRENT_USER\\" + subkey); }

int CountFiles(const std::wstring& folder) {
  int count = 0;
  WIN32_FIND_DATAW found;
  // The "*" pattern also matches "." and "..", which the directory-attribute test below leaves
  // uncounted.
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}

void PostKey(void* window, unsigned virtualKey) {
  HWND w = static_cast<HWND>(window);
  PostMessageW(w, WM_KEYDOWN, virtualKey, 1);
  // Only Enter and Esc get a WM_CHAR posted here; the key-up lParam 0xC0000001 sets the
  // previous-state and transition bits with a repeat count of 1.
  if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE) PostMessageW(w, WM_CHAR, virtualKey, 1);
  PostMessageW(w, WM_KEYUP, virtualKey, 0xC0000001);
}

namespace {

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // The 16-character buffer cuts longer class names, so they cannot equal "#32770"; when several
  // windows qualify, the last one enumerated is kept.
  if (std::wstring(name) == L"#32770" && IsWindowVisible(window) && IsWindowEnabled(window))
    *reinterpret_cast<HWND*>(found) = window;
  return TRUE;
}

}  // namespace

void* ActiveSystemDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

void* OwnerOf(void* window) { return GetWindow(static_cast<HWND>(window), GW_OWNER); }

namespace {

void SetKeys(const std::vector<unsigned>& keys, bool down) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  // The current state is read first so keys not listed keep their state; masking with 0xFF keeps
  // the index inside the 256-entry table, and 0x80 is the down bit.
  for (unsigned key : keys) state[key & 0xFF] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace

void HoldKeys(const std::vector<unsigned>& keys) { SetKeys(keys, true); }
void ReleaseKeys(const std::vector<unsigned>& keys) { SetKeys(keys, false); }

std::wstring SystemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, hence the
  // pointer-to-pointer cast above and the LocalFree below.
  std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message;
}
