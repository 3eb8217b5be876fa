// What the live preview adds to a keystroke: a colour store with its save alone, and
// the same store with the preview built again and repainted, on the template theme
// in the same run. Target: the difference stays within one frame at 60 Hz (16 ms).
// Also the peak resident memory before the preview exists and after it has drawn.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "livepreview/preview_window.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

namespace {

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The template theme in a folder of its own for the whole run, loaded.
struct Theme {
  Theme() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvid-live-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    ThemeFolder = Utf8ToWide(path);
    const std::string cabinet = LoadResourceBytes(L"CAB", 128);
    const std::wstring cab = ThemeFolder + L"/t.cab";
    WriteWholeFile(cab, cabinet);
    IterateCabinet(cab, [&](const CabinetFile& file) { return ThemeFolder + L"/" + file.name; });
    DeleteFileW(cab);
    LoadDocument(ThemeFolder);
    SaveDocument();
  }
  ~Theme() { std::filesystem::remove_all(path); }
  std::string path;
};

Theme& TheTheme() {
  static Theme theme;
  return theme;
}

long RssBeforePreview = 0;

void StoreColourAlone(benchmark::State& state) {
  TheTheme();
  bool red = false;
  for (auto _ : state) {
    red = !red;
    StoreColor(red ? L"FF0000" : L"00FF00", "colors", "frame");
  }
  RssBeforePreview = PeakRssKb();
  state.counters["peak_rss_kB"] = double(RssBeforePreview);
}

void StoreColourWithPreviewRepainted(benchmark::State& state) {
  TheTheme();
  LivePreviewWindow preview(nullptr, LivePreviewHost{});
  preview.resize(640, 474);
  preview.show();
  preview.repaint();
  bool red = false;
  for (auto _ : state) {
    red = !red;
    StoreColor(red ? L"FF0000" : L"00FF00", "colors", "frame");   // the preview rebuilds its scene
    preview.repaint();
  }
  const long after = PeakRssKb();
  state.counters["peak_rss_kB"] = double(after);
  state.counters["rss_added_kB"] = double(after - RssBeforePreview);
}

BENCHMARK(StoreColourAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreColourWithPreviewRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
