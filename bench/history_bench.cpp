// The cost of undo beside the change it undoes, on the template theme: one store
// operation with its save (the history recording it), and one undo or redo of such a
// step (the document changed back, written, the history's copy brought along). The
// ratio to watch: UndoOrRedoOfOneStep / StoreIntegerAndSave (want within 2). With the
// main window open and all six pages created, an undo also fills every page again:
// UndoOrRedoWithAllPagesOpen shows what that adds (offscreen, no drawing).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "res/ids/main_window_ids.h"

#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/operations.h"

namespace {

// A theme folder holding the template manifest, for the whole run.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvid-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    std::ifstream in(std::string(SOURCE_DIR) + "/res/template/manifest.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    ThemeFolder = Utf8ToWide(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
  std::string bytes;
};

void OpenTemplate(benchmark::State& state, bool history) {
  static Folder folder;
  EndThemeHistory();
  std::ofstream(folder.path + "/manifest.json", std::ios::binary | std::ios::trunc) << folder.bytes;
  if (!LoadDocument(ThemeFolder) || !SaveDocument()) state.SkipWithError("load failed");
  if (history) StartThemeHistory(nullptr, {});
}

void StoreIntegerAndSave(benchmark::State& state) {
  OpenTemplate(state, state.range(0) != 0);
  const std::wstring values[2] = {L"34", L"35"};
  int i = 0;
  for (auto _ : state) StoreInteger(values[i++ & 1], "nimbotheme", "tabstrip_height");
  EndThemeHistory();
}
BENCHMARK(StoreIntegerAndSave)->ArgName("history")->Arg(0)->Arg(1);

void UndoOrRedoOfOneStep(benchmark::State& state) {
  OpenTemplate(state, true);
  StoreInteger(L"35", "nimbotheme", "tabstrip_height");   // the template has 34
  bool undo = true;
  for (auto _ : state) {
    if (!(undo ? UndoThemeChange() : RedoThemeChange())) state.SkipWithError("undo failed");
    undo = !undo;
  }
  EndThemeHistory();
}
BENCHMARK(UndoOrRedoOfOneStep);

void UndoOrRedoWithAllPagesOpen(benchmark::State& state) {
  OpenTemplate(state, false);
  HWND main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  if (!main) {
    state.SkipWithError("no main window");
    return;
  }
  for (int i = kPageCount - 1; i >= 0; --i)
    ShowPage(main, GetDlgItem(main, IDC_PAGE_LIST), GetDlgItem(main, IDC_PAGE_AREA), i);
  StoreInteger(L"35", "nimbotheme", "tabstrip_height");
  bool undo = true;
  for (auto _ : state) {
    if (!(undo ? UndoThemeChange() : RedoThemeChange())) state.SkipWithError("undo failed");
    undo = !undo;
  }
  DestroyWindow(main);
  ForgetMainWindow();
  EndThemeHistory();
}
BENCHMARK(UndoOrRedoWithAllPagesOpen);

}  // namespace
