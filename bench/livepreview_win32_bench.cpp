// What the live preview adds to a keystroke on Windows: a colour store with its save
// alone, and the same store with the scene built again and painted by the GDI+
// painter into a memory DC of the preview window's size (640 × 450 of mock: what the
// window does on a store), on the template theme in the same run. Target: the
// difference stays within one frame at 60 Hz (16 ms). Each keystroke is timed on its
// own: median_ms and p95_ms are over the keystrokes of the run.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <process.h>

#include "bench/livepreview_win32_paint.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

namespace {

// The template theme unpacked into a folder of its own for the run, loaded and saved.
struct Theme {
  Theme() {
    path = (std::filesystem::temp_directory_path() / ("corvid-bench-" + std::to_string(_getpid()))).string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ThemeFolder = Utf8ToWide(path);
    const std::wstring cab = ThemeFolder + L"/t.cab";
    WriteWholeFile(cab, LoadResourceBytes(L"CAB", 128));
    IterateCabinet(cab, [&](const CabinetFile& file) { return ThemeFolder + L"/" + file.name; });
    DeleteFileW(cab);
    LoadDocument(ThemeFolder);
    SaveDocument();
  }
  ~Theme() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

Theme& TheTheme() {
  static Theme theme;
  return theme;
}

// Times each pass of `step` and reports the median and the 95th percentile.
template <typename Step>
void TimeEach(benchmark::State& state, Step step) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void StoreColourAlone(benchmark::State& state) {
  TheTheme();
  bool red = false;
  TimeEach(state, [&] {
    red = !red;
    StoreColor(red ? L"FF0000" : L"00FF00", "colors", "frame");
  });
}

void StoreColourWithPreviewRepainted(benchmark::State& state) {
  TheTheme();
  ImageCache images;
  MemoryCanvas canvas(640, 640 * kSceneHeight / kSceneWidth);
  canvas.Paint(BuildScene(ThemeDocument, ThemeFolder, images), images);
  bool red = false;
  TimeEach(state, [&] {
    red = !red;
    StoreColor(red ? L"FF0000" : L"00FF00", "colors", "frame");
    const Scene scene = BuildScene(ThemeDocument, ThemeFolder, images);
    canvas.Paint(scene, images);
  });
}

BENCHMARK(StoreColourAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreColourWithPreviewRepainted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
