// Small helpers shared by the Win32 backend's files; not part of the platform API.
// Include after platform/system.h (whose declarations <windows.h> repeats).
#pragma once

#include <string>

#include "platform/system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32_internal {

// Sets `code` as the last error and returns false, for `return Fail(...)`.
inline bool Fail(DWORD code) {
  ::SetLastError(code);
  return false;
}
// Returns false keeping the last error as the failed call left it (never 0).
inline bool FailKeeping() {
  if (::GetLastError() == 0) ::SetLastError(ERROR_GEN_FAILURE);
  return false;
}

// A handle closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  // Closes keeping the last error of an earlier failure.
  void Close() {
    if (valid()) {
      const DWORD saved = ::GetLastError();
      ::CloseHandle(h_);
      ::SetLastError(saved);
    }
    h_ = INVALID_HANDLE_VALUE;
  }
  // Takes `h` in place of the handle held so far.
  void Reset(HANDLE h) {
    Close();
    h_ = h;
  }
  HANDLE release() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }

 private:
  HANDLE h_;
};

// Writes all of `size` bytes; false with the last error set.
bool WriteAll(HANDLE file, const char* data, size_t size);

// The path of a known folder (CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, ...); empty when
// the system has none.
std::wstring KnownFolder(int csidl);

}  // namespace win32_internal
