// What the live preview costs while nothing changes, and what a huge image costs it.
//   IdleTemplate: the preview shows the template theme (its tabs' spinners turning),
//     the program active, the event loop running for 10 s; counter cpu_percent is the
//     process's CPU time over that time in percent of one core. Target: at most 1 %.
//   IdleTemplateInactive: the same while another program is the active one (the
//     spinners stand still). Target: at most 1 %.
//   PeakRssTemplate / PeakRssLargeFrame: the peak resident memory while the preview
//     opens and draws the template theme, and the same with a 5000 × 5000 frame image.
//     Target: rss_ratio (large frame over template) at most 2.
// The peak is measured from a reset of the process's peak (/proc/self/clear_refs), so
// each case counts only what it adds on top of what the process holds at its start.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QtGui/qevent.h>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "bench/template_theme.h"
#include "livepreview/preview_window.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

namespace {

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string name = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return -1;
}

// Sets the process's peak resident size back to what it holds now.
void ResetPeakRss() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The template theme for the whole run, with a 5000 × 5000 frame image beside the
// template's, written once.
struct Theme : TemplateTheme {
  Theme() {
    QImage big(5000, 5000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(big.scanLine(y));
      for (int x = 0; x < big.width(); ++x) row[x] = qRgb(x * 255 / 5000, y * 255 / 5000, 128);
    }
    big.save(QString::fromStdString(path + "/big_frame.png"), "PNG", 9);
  }
};

Theme& TheTheme() {
  static Theme theme;
  return theme;
}

void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The program is active, as when the user works in it, or not.
void SetState(Qt::ApplicationState state) {
  QApplicationStateChangeEvent event(state);
  QCoreApplication::sendEvent(qApp, &event);
}

void Idle(benchmark::State& state, Qt::ApplicationState active) {
  TheTheme();
  StoreImage(L"theme_frame_default.png", "theme_frame");
  LivePreviewWindow preview(nullptr, LivePreviewHost{});
  preview.resize(640, 474);
  preview.show();
  preview.activateWindow();
  RunEvents(500);
  SetState(active);
  for (auto _ : state) {
    const int paints = preview.paintCount();
    const double before = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunEvents(10000);
    const double cpu = ProcessCpuSeconds() - before;
    state.counters["cpu_percent"] = 100.0 * cpu / (wall.elapsed() / 1000.0);
    state.counters["paints"] = double(preview.paintCount() - paints);
  }
}

void IdleTemplate(benchmark::State& state) { Idle(state, Qt::ApplicationActive); }
void IdleTemplateInactive(benchmark::State& state) { Idle(state, Qt::ApplicationInactive); }

long TemplatePeakKb = 0;

// Opens the preview on the theme with `frame` as its frame image, draws it, and returns
// the peak resident size since the reset.
long PeakWithFrame(const wchar_t* frame) {
  StoreImage(frame, "theme_frame");
  RunEvents(50);
  ResetPeakRss();
  {
    LivePreviewWindow preview(nullptr, LivePreviewHost{});
    preview.resize(640, 474);
    preview.show();
    preview.repaint();
    RunEvents(50);
  }
  return StatusKb("VmHWM");
}

void PeakRssTemplate(benchmark::State& state) {
  TheTheme();
  for (auto _ : state) TemplatePeakKb = PeakWithFrame(L"theme_frame_default.png");
  state.counters["peak_rss_kB"] = double(TemplatePeakKb);
}

void PeakRssLargeFrame(benchmark::State& state) {
  TheTheme();
  long peak = 0;
  for (auto _ : state) peak = PeakWithFrame(L"big_frame.png");
  state.counters["peak_rss_kB"] = double(peak);
  if (TemplatePeakKb > 0) state.counters["rss_ratio"] = double(peak) / double(TemplatePeakKb);
  StoreImage(L"theme_frame_default.png", "theme_frame");
}

BENCHMARK(IdleTemplate)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(IdleTemplateInactive)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(PeakRssTemplate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakRssLargeFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
