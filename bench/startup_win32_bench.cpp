// How long the Windows program takes to put its first dialog on screen, beside a
// minimal Win32 dialog program (minimal-win32-dialog.exe: one dialog from an in-memory
// template with one static) started the same way. Run under Wine with a warm
// wineserver (README, "Windows"); target: the editor at most 1.5 times the minimal
// program (counter editor_over_minimal, the median of the pairs' ratios).
//
// Each program is started as a separate process with CreateProcessW; the time runs
// from just before that call until a visible dialog of that process with the caption
// "皮肤制作工具" (the editor's: with its control 1027, the start dialog) is in the
// system's window list, polled for about every millisecond. The dialog is then closed
// with WM_CLOSE, as its close box does, and the process waited for. The editor runs
// from a copy in a scratch folder (its settings file goes there), finds a browser
// registered in the current user's registry for the run (the keys it made are
// removed after it) and keeps its markers to itself (CORVID_MARKER_SCOPE).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The key the editor looks for the browser's version under (below HKEY_CURRENT_USER).
std::wstring BrowserClientKey();

namespace {

namespace fs = std::filesystem;

constexpr int kStartNew = 1027;   // the start dialog's "新建全新皮肤"
const wchar_t kCaption[] = L"皮肤制作工具";

fs::path Beside(const wchar_t* name) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  return fs::path(module).parent_path() / name;
}

fs::path Scratch;
fs::path Editor;    // the copy
fs::path Minimal;
bool Ready = false;
bool MadeClientKey = false, MadeChromeKey = false;
const wchar_t kChromeKey[] = L"Software\\Corvid\\Chrome";

bool KeyExists(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != 0) return false;
  RegCloseKey(opened);
  return true;
}

bool SetString(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != 0)
    return false;
  const LONG result = RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return result == 0;
}

// The scratch folder, the editor's copy and the browser's registration, once.
bool Prepare() {
  if (Ready) return true;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  Scratch = fs::path(temp) / ("corvid-startup-bench-" + std::to_string(GetCurrentProcessId()));
  std::error_code ec;
  fs::create_directories(Scratch / "program", ec);
  Editor = Scratch / "program" / "corvid-theme-maker.exe";
  Minimal = Beside(L"minimal-win32-dialog.exe");
  if (!fs::copy_file(Beside(L"..\\corvid-theme-maker.exe"), Editor, fs::copy_options::overwrite_existing, ec))
    return false;
  // A registration of the prefix's own is used as it is; else the run makes one.
  if (!KeyExists(BrowserClientKey()) || !KeyExists(kChromeKey)) {
    MadeClientKey = !KeyExists(BrowserClientKey());
    MadeChromeKey = !KeyExists(kChromeKey);
    if (!SetString(BrowserClientKey(), L"pv", L"156.0.8078.129") ||
        !SetString(kChromeKey, L"last_install_path", (Scratch / "host").wstring()))
      return false;
  }
  // A window of our own keeps Wine's desktop process (explorer.exe) up between the
  // programs' runs, as on a desktop; else it would end and start again with each.
  CreateWindowExW(0, L"STATIC", L"startup_win32_bench", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetEnvironmentVariableW(L"CORVID_MARKER_SCOPE", (L"startup-bench-" + std::to_wstring(GetCurrentProcessId())).c_str());
  Ready = true;
  return true;
}

void CleanUp() {
  if (MadeClientKey) RegDeleteTreeW(HKEY_CURRENT_USER, BrowserClientKey().c_str());
  if (MadeChromeKey) RegDeleteTreeW(HKEY_CURRENT_USER, kChromeKey);
  std::error_code ec;
  if (!Scratch.empty()) fs::remove_all(Scratch, ec);
}

// The process's visible dialog with the caption (and the control, when not 0).
HWND DialogOf(DWORD process, int withControl) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", kCaption); window;
       window = FindWindowExW(nullptr, window, L"#32770", kCaption)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process && IsWindowVisible(window) && (!withControl || GetDlgItem(window, withControl)))
      return window;
  }
  return nullptr;
}

// Seconds from the start of `program` to its first dialog; -1 when it showed none
// within 30 seconds or did not end with 0 once closed.
double StartToDialog(const fs::path& program, int withControl) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const auto start = std::chrono::steady_clock::now();
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  HWND dialog = nullptr;
  auto now = start;
  while (!(dialog = DialogOf(process.dwProcessId, withControl)) && now - start < std::chrono::seconds(30)) {
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;   // ended without one
    now = std::chrono::steady_clock::now();
  }
  const auto shown = std::chrono::steady_clock::now();
  if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
  else TerminateProcess(process.hProcess, 1);
  DWORD code = 1;
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!dialog) std::fprintf(stderr, "startup_win32_bench: no dialog from %ls\n", program.c_str());
  else if (code != 0) std::fprintf(stderr, "startup_win32_bench: %ls ended with %lu\n", program.c_str(), code);
  if (!dialog || code != 0) return -1;
  return std::chrono::duration<double>(shown - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The runs' minimum and median, in milliseconds.
void Report(benchmark::State& state, const std::vector<double>& seconds, const std::string& prefix = "") {
  if (seconds.empty()) return;
  state.counters[prefix + "min_ms"] = *std::min_element(seconds.begin(), seconds.end()) * 1000;
  state.counters[prefix + "median_ms"] = Median(seconds) * 1000;
}

void StartAlone(benchmark::State& state, bool editor) {
  if (!Prepare()) {
    state.SkipWithError("could not copy the editor or register the browser");
    return;
  }
  std::vector<double> runs;
  for (auto _ : state) {
    const double run = editor ? StartToDialog(Editor, kStartNew) : StartToDialog(Minimal, 0);
    if (run < 0) {
      state.SkipWithError("no dialog appeared, or the program did not end with 0 once it was closed");
      return;
    }
    runs.push_back(run);
    state.SetIterationTime(run);
  }
  Report(state, runs);
}

void BM_StartMinimalWin32Dialog(benchmark::State& state) { StartAlone(state, false); }
void BM_StartEditorToStartDialog(benchmark::State& state) { StartAlone(state, true); }

// Both in turn, so that a shared machine's load falls on both alike.
void BM_StartEditorOverMinimal(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("could not copy the editor or register the browser");
    return;
  }
  std::vector<double> editor, minimal, ratios;
  for (auto _ : state) {
    const double m = StartToDialog(Minimal, 0);
    const double e = StartToDialog(Editor, kStartNew);
    if (m < 0 || e < 0) {
      state.SkipWithError("no dialog appeared, or a program did not end with 0 once it was closed");
      return;
    }
    minimal.push_back(m);
    editor.push_back(e);
    ratios.push_back(e / m);
    state.SetIterationTime(e);
  }
  Report(state, editor, "editor_");
  Report(state, minimal, "minimal_");
  state.counters["editor_over_minimal"] = Median(ratios);
}

BENCHMARK(BM_StartMinimalWin32Dialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartEditorToStartDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartEditorOverMinimal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CleanUp();
  return 0;
}
