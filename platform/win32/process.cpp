// Process start through CreateProcessW with the command line exactly as the program
// builds it (no application name: the system finds the program in the line), and
// programs whose end is watched without waiting.
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

#include <vector>

using win32_internal::Handle;

namespace {

// Starts `commandLine`; `output` (when valid) becomes its standard output and error.
bool Start(const std::wstring& commandLine, HANDLE output, PROCESS_INFORMATION* process) {
  if (commandLine.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');   // CreateProcessW may write into its command line
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  BOOL inherit = FALSE;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
    inherit = TRUE;
  }
  return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit, 0, nullptr, nullptr, &startup,
                          process) != 0;
}

struct Watch {
  HANDLE process = nullptr;
  std::wstring outputPath;
  bool ended = false;
  int exitStatus = 0;
};

}  // namespace

bool CreateProcessW(const std::wstring& commandLine) {
  PROCESS_INFORMATION process = {};
  if (!Start(commandLine, nullptr, &process)) return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

WatchedProcess StartWatchedProcess(const std::wstring& commandLine) {
  wchar_t folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
  HANDLE output = nullptr;
  std::wstring outputPath;
  if (GetTempPathW(MAX_PATH, folder) && GetTempFileNameW(folder, L"cvo", 0, name)) {
    outputPath = name;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    output = CreateFileW(name, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (output == INVALID_HANDLE_VALUE) output = nullptr;
  }
  PROCESS_INFORMATION process = {};
  const bool started = Start(commandLine, output, &process);
  const DWORD error = GetLastError();
  if (output) CloseHandle(output);   // the program holds its own copy
  if (!started) {
    if (!outputPath.empty()) ::DeleteFileW(outputPath.c_str());
    SetLastError(error);
    return 0;
  }
  CloseHandle(process.hThread);
  auto* watch = new Watch;
  watch->process = process.hProcess;
  watch->outputPath = outputPath;
  return reinterpret_cast<WatchedProcess>(watch);
}

bool HasProcessEnded(WatchedProcess process, int* exitStatus) {
  auto* watch = reinterpret_cast<Watch*>(process);
  if (!watch) return false;
  if (!watch->ended && WaitForSingleObject(watch->process, 0) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(watch->process, &code);
    watch->ended = true;
    watch->exitStatus = static_cast<int>(code);
  }
  if (watch->ended && exitStatus) *exitStatus = watch->exitStatus;
  return watch->ended;
}

std::string ProcessOutputTail(WatchedProcess process, size_t maxBytes) {
  auto* watch = reinterpret_cast<Watch*>(process);
  if (!watch || watch->outputPath.empty()) return {};
  std::string bytes;
  if (!ReadWholeFile(watch->outputPath, &bytes)) return {};
  if (bytes.size() <= maxBytes) return bytes;
  bytes.erase(0, bytes.size() - maxBytes);
  // A cut in the middle of a line drops that line's beginning: start at the next line.
  const size_t newline = bytes.find('\n');
  bytes.erase(0, newline == std::string::npos ? bytes.size() : newline + 1);
  return bytes;
}

void CloseWatchedProcess(WatchedProcess process) {
  auto* watch = reinterpret_cast<Watch*>(process);
  if (!watch) return;
  CloseHandle(watch->process);
  if (!watch->outputPath.empty()) ::DeleteFileW(watch->outputPath.c_str());
  delete watch;
}
