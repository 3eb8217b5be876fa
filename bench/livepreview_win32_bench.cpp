// What the live preview adds to a keystroke on Windows: a colour store with its save
// alone, and the same store with the scene built again and painted by the GDI+
// painter into a memory DC of the preview window's size (640 × 450 of mock: what the
// window does on a store), on the template theme in the same run. Target: the
// difference stays within one frame at 60 Hz (16 ms). Each keystroke is timed on its
// own (the CPU column is the process's own time, the fairer figure on a busy machine):
// median_ms and p95_ms are over the keystrokes of the run, preview_median_ms and
// preview_p95_ms over the scene and paint of each (the save's flush, which varies
// much, left out).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    if (!LoadDocument(ThemeFolder) || ThemeDocument["theme"]["images"].size() < 20) {
      std::fprintf(stderr, "the template theme did not unpack into %s\n", path.c_str());
      std::exit(1);
    }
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

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median and the 95th percentile of the times, as counters `name`_median_ms and
// `name`_p95_ms.
void Report(benchmark::State& state, const std::string& name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters[name + "median_ms"] = ms[ms.size() / 2];
  state.counters[name + "p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// Times each pass of `step` and reports the median and the 95th percentile.
template <typename Step>
void TimeEach(benchmark::State& state, Step step) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms.push_back(MsSince(start));
  }
  Report(state, "", ms);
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
  std::vector<double> preview;   // the scene and the paint alone: what the preview adds
  std::vector<double> scenes;    // the scene alone
  TimeEach(state, [&] {
    red = !red;
    StoreColor(red ? L"FF0000" : L"00FF00", "colors", "frame");
    const auto start = std::chrono::steady_clock::now();
    const Scene scene = BuildScene(ThemeDocument, ThemeFolder, images);
    const auto built = std::chrono::steady_clock::now();
    canvas.Paint(scene, images);
    preview.push_back(MsSince(start));
    scenes.push_back(std::chrono::duration<double, std::milli>(built - start).count());
  });
  Report(state, "preview_", preview);
  Report(state, "scene_", scenes);
}

// The paint of the template's elements of one kind (ElementFill: 0 colours, 1 images,
// 2 tiles, 3 texts, 4 glyphs, 5 lines) alone: where the paint's time goes.
void PaintByFill(benchmark::State& state) {
  TheTheme();
  ImageCache images;
  MemoryCanvas canvas(640, 640 * kSceneHeight / kSceneWidth);
  Scene scene = BuildScene(ThemeDocument, ThemeFolder, images);
  canvas.Paint(scene, images);
  Scene part = scene;
  std::erase_if(part.elements, [&](const SceneElement& e) { return int(e.fill) != state.range(0); });
  for (auto _ : state) canvas.Paint(part, images);
  state.counters["n"] = part.elements.size();
}
BENCHMARK(PaintByFill)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

BENCHMARK(StoreColourAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreColourWithPreviewRepainted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
