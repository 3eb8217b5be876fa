// ChildProcess on Windows: CreateProcessW and TerminateProcess.
#include "tests/support/child_process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <codecvt>
#include <locale>
#include <string>

namespace {

std::wstring Wide(const std::string& utf8) {
  return std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>().from_bytes(utf8);
}

// One argument quoted for the command line (no argument here ends in a backslash).
std::wstring Quoted(const std::string& argument) { return L"\"" + Wide(argument) + L"\""; }

}  // namespace

struct ChildProcess::System {
  PROCESS_INFORMATION process{};
  bool started = false;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : system_(new System) {
  std::wstring line = Quoted(program);
  for (const std::string& argument : arguments) line += L" " + Quoted(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  system_->started = CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &system_->process);
}

ChildProcess::~ChildProcess() {
  if (system_->started) {
    TerminateProcess(system_->process.hProcess, 1);
    WaitForSingleObject(system_->process.hProcess, INFINITE);
    CloseHandle(system_->process.hThread);
    CloseHandle(system_->process.hProcess);
  }
  delete system_;
}

bool ChildProcess::started() const { return system_->started; }

bool ChildProcess::Kill(int* exitCode) {
  DWORD code = 0;
  // Terminated with a code no program of ours ends with by itself.
  const DWORD kKilled = 0xC0DE;
  const bool running = WaitForSingleObject(system_->process.hProcess, 0) == WAIT_TIMEOUT;
  if (running) TerminateProcess(system_->process.hProcess, kKilled);
  WaitForSingleObject(system_->process.hProcess, INFINITE);
  GetExitCodeProcess(system_->process.hProcess, &code);
  *exitCode = static_cast<int>(code);
  return running && code == kKilled;
}

std::string HelperBesideSuite(const std::string& name) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path = module;
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + Wide(name) + L".exe";
  return std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>().to_bytes(path);
}

// ---- suite copies in a folder that takes no files -----------------------------------

int RunSuiteCopy(const std::string& exe, const std::string& filter, std::string* output) {
  output->clear();   // the copy writes to the console it shares with us
  std::wstring line = Quoted(exe) + L" " + Quoted("--gtest_filter=" + filter) + L" --gtest_also_run_disabled_tests";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(exe).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, code);
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

void LetSuiteCopiesWrite(const std::string&) {}

namespace {

// Whether a new file can be made in the folder (it goes again at once).
bool TakesFiles(const std::wstring& folder) {
  const HANDLE probe = CreateFileW((folder + L"\\.corvid-test-probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  CloseHandle(probe);
  return true;
}

// Wine running as root heeds neither permissions nor the read-only attribute, and
// takes no access control lists: chattr, a Unix program that Wine starts as it starts
// its own, sets the folder's immutable attribute. Wine gives no handle of a Unix
// program to wait on, so the folder itself tells when it is done. False outside Wine,
// or when the folder does not change.
bool SetImmutable(const std::string& folder, bool on) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName =
      reinterpret_cast<UnixFileName>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"));
  if (!unixFileName) return false;
  char* unixPath = unixFileName(Wide(folder).c_str());
  if (!unixPath) return false;
  std::wstring line = std::wstring(L"chattr ") + (on ? L"+i " : L"-i ") + Quoted(unixPath);
  HeapFree(GetProcessHeap(), 0, unixPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\usr\\bin\\chattr", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  const DWORD until = GetTickCount() + 20000;
  while (TakesFiles(Wide(folder)) != !on) {
    if (static_cast<LONG>(GetTickCount() - until) > 0) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace

FolderTakingNoFiles::FolderTakingNoFiles(const std::string& path) : path_(path) { made_ = SetImmutable(path, true); }

FolderTakingNoFiles::~FolderTakingNoFiles() {
  if (made_) SetImmutable(path_, false);
}
