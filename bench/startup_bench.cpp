// How long the editor takes to put its first dialog on screen, beside a minimal Qt
// dialog program started the same way; how long the main window takes to its first
// show on the built-in template theme, and how long each page takes to be created.
//
// Both programs are started as they are (offscreen) with a preloaded hook that ends
// each the moment its first top-level window is shown; the time is the wall clock from
// spawn to exit. The editor finds a registered browser in a private config folder, so
// its first window is the start-choice dialog.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "browser/host.h"
#include "pages/framework.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"

extern char** environ;

namespace {

// The offscreen platform's notes about window features it lacks are noise here.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

std::string ScratchFolder;    // private folder: config (browser registration), theme

double SpawnOnce(const char* program) {
  std::vector<char*> argv = {const_cast<char*>(program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 42) return -1;   // 42: a window was shown
  return std::chrono::duration<double>(end - start).count();
}

// What the program showed first: "<class> <title>".
std::string FirstWindowOf(const char* program) {
  const std::string report = ScratchFolder + "/first-window";
  setenv("CORVID_FIRST_SHOW_REPORT", report.c_str(), 1);
  const bool shown = SpawnOnce(program) >= 0;
  unsetenv("CORVID_FIRST_SHOW_REPORT");
  std::ifstream in(report);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return shown ? text : std::string();
}

void StartToFirstDialog(benchmark::State& state, const char* program) {
  const std::string first = FirstWindowOf(program);
  state.SetLabel(first);
  if (first.rfind("QMessageBox", 0) == 0) {
    state.SkipWithError("the first window is a message box, not the start dialog");
    return;
  }
  for (auto _ : state) {
    const double seconds = SpawnOnce(program);
    if (seconds < 0) {
      state.SkipWithError("the program ended without showing a window");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartMinimalQtDialog(benchmark::State& state) { StartToFirstDialog(state, MINIMAL_DIALOG); }
void BM_StartEditorToFirstDialog(benchmark::State& state) { StartToFirstDialog(state, CORVID_BINARY); }
// Both in turn, so that the load of a shared machine falls on both alike; the counter
// is the editor's time over the minimal program's (target: at most 1.5).
void BM_StartEditorOverMinimal(benchmark::State& state) {
  if (FirstWindowOf(CORVID_BINARY).rfind("QDialog", 0) != 0) {
    state.SkipWithError("the editor's first window is not its start dialog");
    return;
  }
  double editor = 0, minimal = 0;
  for (auto _ : state) {
    const double m = SpawnOnce(MINIMAL_DIALOG);
    const double e = SpawnOnce(CORVID_BINARY);
    if (m < 0 || e < 0) {
      state.SkipWithError("a program ended without showing a window");
      return;
    }
    minimal += m;
    editor += e;
    state.SetIterationTime(e);
  }
  state.counters["editor_over_minimal"] = editor / minimal;
}

BENCHMARK(BM_StartMinimalQtDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartEditorToFirstDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartEditorOverMinimal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// ---- in process: the main window and its pages on the built-in template -----------------

std::wstring BenchThemeFolder;

bool LoadTemplateTheme() {
  if (!BenchThemeFolder.empty()) return LoadDocument(BenchThemeFolder).loaded;
  const std::string folder = ScratchFolder + "/theme";
  CreateDirectoryW(Utf8ToWide(folder));
  std::string bytes;
  if (!ReadWholeFile(Utf8ToWide(std::string(SOURCE_DIR) + "/res/template/manifest.json"), &bytes))
    return false;
  if (!WriteWholeFile(Utf8ToWide(folder + "/manifest.json"), bytes)) return false;
  BenchThemeFolder = Utf8ToWide(folder);
  ThemeFolder = BenchThemeFolder;
  return LoadDocument(BenchThemeFolder).loaded;
}

double MainWindowSeconds = 0;

void BM_MainWindowFirstShow(benchmark::State& state) {
  if (!LoadTemplateTheme()) {
    state.SkipWithError("no template theme");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    HWND main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ShowWindow(main, SW_SHOW);
    QApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    total += std::chrono::duration<double>(end - start).count();
    DestroyWindow(main);
    ForgetMainWindow();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  MainWindowSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainWindowFirstShow)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CreatePage(benchmark::State& state) {
  const PageEntry& row = PageTable[state.range(0)];
  state.SetLabel(WideToUtf8(row.name));
  if (!row.proc || !FindDialogTemplate(row.dialogId)) {
    state.SkipWithError("page not built in");
    return;
  }
  if (!LoadTemplateTheme()) {
    state.SkipWithError("no template theme");
    return;
  }
  HWND host = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    HWND page = nullptr;
    {
      const PageFillGuard filling;   // as the main window creates its pages
      page = CreateDialogParamW(row.dialogId, host, row.proc);
    }
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    total += std::chrono::duration<double>(end - start).count();
    if (!page) {
      state.SkipWithError("the page could not be created");
      break;
    }
    DestroyWindow(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  DestroyWindow(host);
  ForgetMainWindow();
  if (MainWindowSeconds > 0 && state.iterations() > 0)
    state.counters["share_of_main_window_first_show_%"] =
        100.0 * total / static_cast<double>(state.iterations()) / MainWindowSeconds;
}
BENCHMARK(BM_CreatePage)->DenseRange(0, kPageCount - 1)->Unit(benchmark::kMillisecond)->Iterations(30);

// The browser's registration in the .reg form, its base folder the scratch folder, in
// the config folder the children see; the same file for this process.
void RegisterBrowser() {
  const std::string folder = ScratchFolder + "/config/corvid-theme-maker";
  std::system(("mkdir -p '" + folder + "'").c_str());
  const std::string reg = folder + "/registry.reg";
  std::ofstream out(reg, std::ios::binary);
  out << "Windows Registry Editor Version 5.00\r\n\r\n"
      << "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\" << WideToUtf8(kUpdateClientId)
      << "]\r\n\"pv\"=\"1.0.0.0\"\r\n\r\n"
      << "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\r\n\"last_install_path\"=\"" << ScratchFolder
      << "\"\r\n";
  out.close();
  setenv("XDG_CONFIG_HOME", (ScratchFolder + "/config").c_str(), 1);
  SetRegistryFileForTests(Utf8ToWide(reg));
}

}  // namespace

int main(int argc, char** argv) {
  char scratch[] = "/tmp/corvid-startup-bench-XXXXXX";
  if (!mkdtemp(scratch)) return 1;
  ScratchFolder = scratch;
  RegisterBrowser();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string runtime = ScratchFolder + "/runtime";
  std::system(("mkdir -m 700 -p '" + runtime + "'").c_str());
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

  // The children get the hook; this process has its own QApplication without it.
  qInstallMessageHandler(QuietHandler);
  QApplication app(argc, argv);
  setenv("LD_PRELOAD", FIRST_SHOW_HOOK, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unsetenv("LD_PRELOAD");
  return std::system(("rm -rf '" + ScratchFolder + "'").c_str()) == 0 ? 0 : 1;
}
