// How long the editor takes to put its first dialog on screen, beside a minimal Qt
// dialog program started the same way; how long the main window takes to its first
// show on the built-in template theme, and how long each page takes to be created.
//
// The two start-up cases run this same executable again as a child: "--child=editor"
// runs the editor's start-up (browser check, single-instance guard, wizard) and
// "--child=qt" shows a bare QDialog; either child ends the moment its first top-level
// window is shown. The time is the parent's wall clock from spawn to exit.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "browser/host.h"
#include "platform/system.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"

extern char** environ;

namespace {

std::string g_self;       // this executable
std::string g_scratch;    // a private folder for the children's browser registration

// Ends the child process when its first top-level window is shown.
class FirstShow : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget && widget->isWindow()) {
        std::fflush(nullptr);
        _exit(0);
      }
    }
    return false;
  }
};

int RunChild(const std::string& which) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "child";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  FirstShow filter;
  app.installEventFilter(&filter);
  if (which == "qt") {
    QDialog dialog;
    dialog.setWindowTitle("minimal");
    dialog.resize(400, 200);
    return dialog.exec();
  }
  if (const char* reg = std::getenv("CORVID_BENCH_REGISTRY")) SetRegistryFileForTests(Utf8ToWide(reg));
  return RunEditor();
}

double SpawnOnce(const std::string& which) {
  const std::string arg = "--child=" + which;
  std::vector<char*> argv = {const_cast<char*>(g_self.c_str()), const_cast<char*>(arg.c_str()),
                             nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

void StartToFirstDialog(benchmark::State& state, const char* which) {
  for (auto _ : state) {
    const double seconds = SpawnOnce(which);
    if (seconds < 0) {
      state.SkipWithError("the child did not show a window");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartEditorToFirstDialog(benchmark::State& state) { StartToFirstDialog(state, "editor"); }
void BM_StartMinimalQtDialog(benchmark::State& state) { StartToFirstDialog(state, "qt"); }
BENCHMARK(BM_StartMinimalQtDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartEditorToFirstDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- in process: the main window and its pages on the built-in template -----------------

std::wstring g_themeFolder;

bool LoadTemplateTheme() {
  if (!g_themeFolder.empty()) return LoadDocument(g_themeFolder);
  const std::string folder = g_scratch + "/theme";
  CreateDirectoryW(Utf8ToWide(folder));
  std::string bytes;
  if (!ReadWholeFile(Utf8ToWide(std::string(SOURCE_DIR) + "/res/template/manifest.json"), &bytes))
    return false;
  if (!WriteWholeFile(Utf8ToWide(folder + "/manifest.json"), bytes)) return false;
  g_themeFolder = Utf8ToWide(folder);
  ThemeFolder = g_themeFolder;
  return LoadDocument(g_themeFolder);
}

double g_mainWindowSeconds = 0;

void BM_MainWindowFirstShow(benchmark::State& state) {
  if (!LoadTemplateTheme()) {
    state.SkipWithError("no template theme");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    HWND main = CreateDialogParamW(kMainWindowDialog, nullptr, MainWindowProc);
    ShowWindow(main, SW_SHOW);
    QApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    total += std::chrono::duration<double>(end - start).count();
    DestroyWindow(main);
    MainWindowHandle = nullptr;
    for (PageEntry& row : PageTable) row.window = nullptr;
    QApplication::processEvents();
    state.ResumeTiming();
  }
  g_mainWindowSeconds = total / static_cast<double>(state.iterations());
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
  HWND host = CreateDialogParamW(kMainWindowDialog, nullptr, MainWindowProc);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PageCreating = true;
    HWND page = CreateDialogParamW(row.dialogId, host, row.proc);
    PageCreating = false;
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
  MainWindowHandle = nullptr;
  for (PageEntry& r : PageTable) r.window = nullptr;
  if (g_mainWindowSeconds > 0 && state.iterations() > 0)
    state.counters["share_of_main_window_first_show_%"] =
        100.0 * total / static_cast<double>(state.iterations()) / g_mainWindowSeconds;
}
BENCHMARK(BM_CreatePage)->DenseRange(0, PageCount - 1)->Unit(benchmark::kMillisecond)->Iterations(30);

// A registry file in the .reg form with the browser's two keys, its base folder the
// scratch folder.
void WriteBrowserRegistration() {
  const std::string reg = g_scratch + "/corvid.reg";
  std::ofstream out(reg, std::ios::binary);
  out << "Windows Registry Editor Version 5.00\r\n\r\n"
      << "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\" << WideToUtf8(kUpdateClientId)
      << "]\r\n\"pv\"=\"1.0.0.0\"\r\n\r\n"
      << "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\r\n\"last_install_path\"=\"" << g_scratch
      << "\"\r\n";
  setenv("CORVID_BENCH_REGISTRY", reg.c_str(), 1);
  SetRegistryFileForTests(Utf8ToWide(reg));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--child=", 8) == 0) return RunChild(argv[i] + 8);

  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = 0;
  g_self = self;
  char scratch[] = "/tmp/corvid-startup-bench-XXXXXX";
  if (!mkdtemp(scratch)) return 1;
  g_scratch = scratch;
  WriteBrowserRegistration();

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::string cleanup = "rm -rf '" + g_scratch + "'";
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
