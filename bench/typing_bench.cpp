// Typing on the template theme, as a person does: keystrokes into the Global page's
// frame image field on the real main window (offscreen), each one stored and saved to
// manifest.json with its flushes. Reports the time a keystroke takes at the median, the
// 95th percentile (target: within 16 ms, one frame) and the worst.
//
// KeystrokeInAColourField: keystrokes into the frame colour field behind a full undo
// history (kHistoryStepLimit steps), in runs of 100 with the history's file written as
// the program writes it (kept_*) and not written (memory_*) in turn, so that both meet
// the same machine; every tenth keystroke comes after a pause and starts a step, so the
// oldest goes. Watch kept_p95_ms beside memory_p95_ms: the kept history must not slow
// a keystroke.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "platform/qt_access.h"
#include "platform/system.h"
#include "platform/win.h"
#include "res/ids/global_page_ids.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/test_hooks.h"

namespace {

bool UnpackTemplate(const std::wstring& folder) {
  const std::string cabinet = LoadResourceBytes(L"CAB", 128);
  const std::wstring cabPath = folder + L"/cab1.CAB";
  if (cabinet.empty() || !WriteWholeFile(cabPath, cabinet)) return false;
  const bool ok = IterateCabinet(cabPath, [&](const CabinetFile& file) { return folder + L"/" + file.name; });
  DeleteFileW(cabPath);
  DeleteFileW(folder + L"/OSD401F.OSD");
  return ok;
}

void KeystrokeOnTheTemplateTheme(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvid-typing-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  ThemeFolder = Utf8ToWide(folder);
  if (!UnpackTemplate(ThemeFolder) || !LoadDocument(ThemeFolder)) {
    state.SkipWithError("no template theme");
    return;
  }
  HWND main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  ShowWindow(main, SW_SHOW);
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE)));
  if (!edit) {
    state.SkipWithError("no frame image field");
    return;
  }
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    // Type a letter, then take it back: every keystroke changes the stored name.
    const auto start = std::chrono::steady_clock::now();
    if (i++ % 2 == 0)
      QTest::keyClick(edit, 'x');
    else
      QTest::keyClick(edit, Qt::Key_Backspace);
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p95_ms"] = at(0.95);
  state.counters["max_ms"] = ms.back();
  DestroyWindow(main);
  ForgetMainWindow();
  std::filesystem::remove_all(folder);
}
BENCHMARK(KeystrokeOnTheTemplateTheme)->Iterations(400)->Unit(benchmark::kMillisecond);

long long HeldNow = 0;
long long HeldClock() { return HeldNow; }

double ThreadCpuMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void KeystrokeInAColourField(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvid-typing-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  ThemeFolder = Utf8ToWide(folder);
  if (!UnpackTemplate(ThemeFolder) || !LoadDocument(ThemeFolder)) {
    state.SkipWithError("no template theme");
    return;
  }
  ForgetKeptHistory(ThemeFolder);
  HeldNow = 1'000'000;
  SetHistoryClockForTests(&HeldClock);
  HWND main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  ShowWindow(main, SW_SHOW);
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(PageTable[0].window, IDC_GLOBAL_FRAME_COLOR)));
  if (!edit) {
    state.SkipWithError("no frame colour field");
    return;
  }
  edit->setFocus();
  edit->setText(QStringLiteral("123456"));
  int i = 0;
  // A keystroke that changes the colour: its last digit, typed over.
  auto keystroke = [&] {
    edit->setSelection(5, 1);
    QTest::keyClick(edit, i++ % 2 == 0 ? '7' : '8');
  };
  for (size_t k = 0; k < kHistoryStepLimit; ++k) {
    HeldNow += kTypingPauseMilliseconds;
    keystroke();
  }
  // Runs of kRun keystrokes, the history's file written (kept) and not, in turn.
  constexpr int kRun = 100;
  std::vector<double> ms[2], cpu[2];
  int n = 0;
  for (auto _ : state) {
    const bool kept = (n++ / kRun) % 2 == 1;
    SetKeptHistoryOffForTests(!kept);
    if (i % 10 == 0) HeldNow += kTypingPauseMilliseconds;
    const double cpuStart = ThreadCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    keystroke();
    const auto end = std::chrono::steady_clock::now();
    cpu[kept].push_back(ThreadCpuMilliseconds() - cpuStart);
    ms[kept].push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  auto at = [](std::vector<double>& v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
  };
  for (int kept : {0, 1}) {
    const std::string mode = kept ? "kept_" : "memory_";
    state.counters[mode + "p50_ms"] = at(ms[kept], 0.50);
    state.counters[mode + "p95_ms"] = at(ms[kept], 0.95);
    // The keystroke's own work on the UI thread, without the waits for the disk.
    state.counters[mode + "cpu_p95_ms"] = at(cpu[kept], 0.95);
  }
  state.counters["steps"] = static_cast<double>(UndoStepCount());
  SetKeptHistoryOffForTests(false);
  DestroyWindow(main);
  ForgetMainWindow();
  EndThemeHistory();   // the kept history's last write
  ForgetKeptHistory(ThemeFolder);
  SetHistoryClockForTests(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(KeystrokeInAColourField)->Iterations(800)->Unit(benchmark::kMillisecond);

}  // namespace
