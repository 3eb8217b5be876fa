/*
 * Drives a separate process of the program from outside. The constructor starts it with
 * CreateProcessW and keeps its handles in the hidden System. The dialog lookups walk the top-level
 * window list and keep only visible windows whose owning process id is the started one. The free
 * functions then reach controls by id and act on them with messages or synthesized keyboard input.
 * Waits poll in 25 ms steps, so a count of tries sets the time limit. The destructor ends a
 * still-running process before it closes the handles, so a test that stops half-way leaves no
 * program behind.
 */
#include "tests/windows/program_driver.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <codecvt>
#include <locale>

namespace {

constexpr DWORD kPollMilliseconds = 25;

// UTF-8 to UTF-16 for the wide Win32 calls; the exe path and the arguments arrive as UTF-8.
std::wstring Wide(const std::string& utf8) {
  return std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>().from_bytes(utf8);
}

// The process id stays 0 when GetWindowThreadProcessId fails.
DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// Carries the wanted id into MatchId and the first matching window back out.
struct Search {
  int id;
  HWND found;
};

// Returning FALSE stops EnumChildWindows at the first match; TRUE lets it go on to the next child.
BOOL CALLBACK MatchId(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (GetDlgCtrlID(window) != search->id) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

struct DrivenProgram::System {
  PROCESS_INFORMATION process{};
  bool started = false;
};

// The path is quoted at the head of the command line so that a path with spaces stays one
// argument. CreateProcessW may write into that buffer, hence data() of a non-const string. Every
// other member checks started first.
DrivenProgram::DrivenProgram(const std::string& exe, const std::string& arguments) : system_(new System) {
  std::wstring line = L"\"" + Wide(exe) + L"\"";
  if (!arguments.empty()) line += L" " + Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  system_->started = CreateProcessW(Wide(exe).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &system_->process);
}

DrivenProgram::~DrivenProgram() {
  if (system_->started) {
    // A zero timeout only asks whether the process still runs; the infinite wait after
    // TerminateProcess makes sure it has gone before its handles are closed.
    if (WaitForSingleObject(system_->process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(system_->process.hProcess, 0xDEAD);
      WaitForSingleObject(system_->process.hProcess, INFINITE);
    }
    CloseHandle(system_->process.hThread);
    CloseHandle(system_->process.hProcess);
  }
  delete system_;
}

bool DrivenProgram::started() const { return system_->started; }

// Waits up to tries × 25 ms; the default of 600 tries is 15 000 ms. False when the program never
// started or has not ended by then.
bool DrivenProgram::Ended(int* exitCode, int tries) {
  if (!system_->started) return false;
  if (WaitForSingleObject(system_->process.hProcess, kPollMilliseconds * tries) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  GetExitCodeProcess(system_->process.hProcess, &code);
  *exitCode = static_cast<int>(code);
  return true;
}

// FindWindowExW with a null parent walks top-level windows; "#32770" is the system's dialog class.
void* DrivenProgram::FindDialog(const std::wstring& caption, int withControl) const {
  if (!system_->started) return nullptr;
  // The system's window list, by class and caption; others' windows are passed over.
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", caption.c_str()); window;
       window = FindWindowExW(nullptr, window, L"#32770", caption.c_str())) {
    if (ProcessOf(window) != system_->process.dwProcessId || !IsWindowVisible(window)) continue;
    // When withControl is 0 this check is skipped.
    if (withControl && !GetDlgItem(window, withControl)) continue;
    return window;
  }
  return nullptr;
}

// The time limit is roughly tries × 25 ms, plus the time each search takes.
void* DrivenProgram::WaitForDialog(const std::wstring& caption, int withControl, int tries) const {
  for (int i = 0; i < tries; ++i) {
    if (void* found = FindDialog(caption, withControl)) return found;
    Sleep(kPollMilliseconds);
  }
  return nullptr;
}

// With no class or caption filter, this takes every visible top-level window of the process.
std::vector<std::wstring> DrivenProgram::Captions() const {
  std::vector<std::wstring> captions;
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(nullptr, window, nullptr, nullptr)) {
    if (ProcessOf(window) == system_->process.dwProcessId && IsWindowVisible(window)) captions.push_back(TextOf(window));
  }
  return captions;
}

// GetDlgItem sees only direct children. EnumChildWindows also descends into nested ones, such as a
// page's dialog inside the main window, and the first match in enumeration order wins.
void* ControlOf(void* dialog, int id) {
  if (!dialog) return nullptr;
  if (HWND direct = GetDlgItem(static_cast<HWND>(dialog), id)) return direct;
  Search search{id, nullptr};
  EnumChildWindows(static_cast<HWND>(dialog), MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(void* window) {
  if (!window) return L"";
  HWND w = static_cast<HWND>(window);
  // One extra unit leaves room for the NUL that WM_GETTEXT writes. The string is then cut to the
  // count actually copied, which excludes that NUL.
  const LRESULT length = SendMessageW(w, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(w, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

void SetTextOf(void* window, const std::wstring& text) {
  SendMessageW(static_cast<HWND>(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressButton(void* button) { PostMessageW(static_cast<HWND>(button), BM_CLICK, 0, 0); }

// The coordinates are client-area ones. The down message carries MK_LBUTTON and the up message
// none. Both are posted straight to the window, so it need not be in the foreground.
void ClickAt(void* window, int x, int y) {
  HWND w = static_cast<HWND>(window);
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Builds one batch: each modifier goes down in order, then the key goes down and up, then the
// modifiers go up in reverse order. A single SendInput call keeps other input from interleaving.
// Scan codes come from MapVirtualKeyW.
void PressKeys(const std::vector<unsigned>& modifiers, unsigned key) {
  std::vector<INPUT> inputs;
  auto add = [&inputs](unsigned vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (unsigned m : modifiers) add(m, false);
  add(key, false);
  add(key, true);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) add(*m, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void BringToFront(void* window) { SetForegroundWindow(static_cast<HWND>(window)); }

bool WindowExists(void* window) { return window && IsWindow(static_cast<HWND>(window)); }

void CloseWindowOf(void* window) { PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0); }

void PollPause() { Sleep(kPollMilliseconds); }
