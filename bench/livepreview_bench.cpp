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

#include "bench/template_theme.h"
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

TemplateTheme& TheTheme() {
  static TemplateTheme theme;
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
