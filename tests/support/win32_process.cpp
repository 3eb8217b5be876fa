// ChildProcess on Windows: CreateProcessW and TerminateProcess.
#include "tests/support/child_process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <codecvt>
#include <locale>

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
