// The named mutex and the message-only windows: system objects that go with the
// process that made them, however it ends.
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

#include <cstdlib>

namespace {

// The test suites run side by side: each sets CORVID_MARKER_SCOPE (its children
// inherit it) so that its mutex and windows are its own.
std::wstring Scoped(const std::wstring& name) {
  const wchar_t* scope = _wgetenv(L"CORVID_MARKER_SCOPE");
  return scope && *scope ? name + L"@" + scope : name;
}

const wchar_t* WindowClassFor(const std::wstring& scoped, ATOM* atom) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = scoped.c_str();
  *atom = RegisterClassW(&wc);
  return scoped.c_str();
}

}  // namespace

intptr_t CreateNamedMutex(const std::wstring& name, bool* alreadyExists) {
  if (alreadyExists) *alreadyExists = false;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, Scoped(name).c_str());
  if (!mutex) return 0;
  if (GetLastError() == ERROR_ALREADY_EXISTS && alreadyExists) *alreadyExists = true;
  return reinterpret_cast<intptr_t>(mutex);
}

void ReleaseNamedMutex(intptr_t handle) {
  if (handle) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool FindMessageWindow(const std::wstring& className) {
  const DWORD saved = GetLastError();
  const std::wstring scoped = Scoped(className);
  const bool found = FindWindowW(scoped.c_str(), nullptr) != nullptr ||
                     FindWindowExW(HWND_MESSAGE, nullptr, scoped.c_str(), nullptr) != nullptr;
  SetLastError(saved);
  return found;
}

intptr_t CreateMessageWindow(const std::wstring& className) {
  if (FindMessageWindow(className)) return 0;
  const std::wstring scoped = Scoped(className);
  ATOM atom = 0;
  WindowClassFor(scoped, &atom);
  HWND window = CreateWindowExW(0, scoped.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  return reinterpret_cast<intptr_t>(window);
}

void DestroyMessageWindow(intptr_t handle) {
  if (handle) DestroyWindow(reinterpret_cast<HWND>(handle));
}
