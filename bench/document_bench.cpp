// The cost of the theme document's file work beside a plain write of the same bytes
// to the same folder: loading the template manifest, and one keystroke's store with
// its save (flushed to the disk). The ratio to watch: StoreIntegerAndSave /
// PlainWriteAndFlushOfTheManifest (want within 3).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

namespace {

#ifdef _WIN32
long ProcessId() { return _getpid(); }
// The bytes the C library holds go to the system, and the system's to the disk.
void FlushToDisk(FILE* f) {
  std::fflush(f);
  _commit(_fileno(f));
}
#else
long ProcessId() { return getpid(); }
void FlushToDisk(FILE* f) {
  std::fflush(f);
  fsync(fileno(f));
}
#endif

std::string TemplateBytes() {
  std::ifstream in(std::string(SOURCE_DIR) + "/res/template/manifest.json", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A theme folder holding the template manifest, for the whole run.
struct Folder {
  Folder() {
    // A folder of its own under the system's temporary folder (the process id keeps
    // two runs apart).
    path = (std::filesystem::temp_directory_path() / ("corvid-bench-" + std::to_string(ProcessId()))).string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    bytes = TemplateBytes();
    std::ofstream(path + "/manifest.json", std::ios::binary) << bytes;
    ThemeFolder = Utf8ToWide(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
  std::string bytes;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// fopen/fwrite/fclose of the manifest's bytes, truncating the file in place.
void PlainWrite(const std::string& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "wb+");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void LoadTemplateManifest(benchmark::State& state) {
  Folder& folder = TheFolder();
  PlainWrite(folder.path + "/manifest.json", folder.bytes);
  for (auto _ : state) {
    if (!LoadDocument(ThemeFolder)) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(folder.bytes.size()));
}
BENCHMARK(LoadTemplateManifest);

void StoreIntegerAndSave(benchmark::State& state) {
  Folder& folder = TheFolder();
  PlainWrite(folder.path + "/manifest.json", folder.bytes);
  if (!LoadDocument(ThemeFolder)) state.SkipWithError("load failed");
  const std::wstring values[2] = {L"34", L"35"};
  int i = 0;
  for (auto _ : state) StoreInteger(values[i++ & 1], "nimbotheme", "tabstrip_height");
}
BENCHMARK(StoreIntegerAndSave);

// The same bytes written and flushed to the disk, as a save does.
void PlainWriteAndFlushOfTheManifest(benchmark::State& state) {
  Folder& folder = TheFolder();
  const std::string file = folder.path + "/plain.json";
  for (auto _ : state) {
    FILE* f = std::fopen(file.c_str(), "wb+");
    std::fwrite(folder.bytes.data(), 1, folder.bytes.size(), f);
    FlushToDisk(f);
    std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(folder.bytes.size()));
}
BENCHMARK(PlainWriteAndFlushOfTheManifest);

void PlainWriteOfTheManifest(benchmark::State& state) {
  Folder& folder = TheFolder();
  const std::string file = folder.path + "/plain.json";
  for (auto _ : state) PlainWrite(file, folder.bytes);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(folder.bytes.size()));
}
BENCHMARK(PlainWriteOfTheManifest);

}  // namespace

BENCHMARK_MAIN();
