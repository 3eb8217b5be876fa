// Creating a new theme (unpacking the 122-file template cabinet into a fresh folder,
// removing the package file, loading the manifest) beside the plain copy of the same
// 121 files with cp, measured in the same run. Prints the ratio of the two.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/wizard_dialogs.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

// Passed to posix_spawnp so cp inherits this process's environment, including the PATH it is
// looked up on.
extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path BenchRoot;        // scratch space for this run
fs::path TemplateBytes;    // one extracted theme: the source of the cp runs
int NextFolder = 0;
int MessagesShown = 0;     // any message box means something failed

// Each call gives a new parent t0, t1, … under BenchRoot with a "new theme" child; the benchmarks
// delete that parent after each pass.
fs::path FreshFolder() { return BenchRoot / ("t" + std::to_string(NextFolder++)) / "new theme"; }

// Sets the global ThemeFolder before extracting into it; the package file is deleted and the
// manifest loaded even when extraction failed, and success needs both.
bool MakeTheme(const fs::path& folder) {
  const std::wstring wide = Utf8ToWide(folder.string());
  if (!CreateDirectoryTree(wide)) return false;
  ThemeFolder = wide;
  const bool extracted = ExtractTemplate(ThemeFolder, 128, L"CAB");
  DeleteThemeFile(L"/OSD401F.OSD");
  return LoadDocument(ThemeFolder) && extracted;
}

// All sources and the target go to one cp; success needs a normal exit with status 0, so a failed
// spawn or a signal gives false.
bool RunCp(const std::vector<std::string>& sources, const fs::path& target) {
  std::vector<std::string> args = {"cp"};
  args.insert(args.end(), sources.begin(), sources.end());
  args.push_back(target.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only making the theme is timed; removing its folder runs paused, and the first failure or
// message box stops the run with an error.
void BM_NewTheme(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path folder = FreshFolder();
    if (!MakeTheme(folder) || MessagesShown) {
      state.SkipWithError("creating the theme failed");
      break;
    }
    state.PauseTiming();
    fs::remove_all(folder.parent_path());
    state.ResumeTiming();
  }
}

void BM_CopyWithCp(benchmark::State& state) {
  std::vector<std::string> sources;
  // The sources are the files main extracted once into TemplateBytes; any count but 121 would not
  // be a copy of the same files.
  for (const auto& entry : fs::directory_iterator(TemplateBytes)) sources.push_back(entry.path().string());
  if (sources.size() != 121) {
    state.SkipWithError("the template did not give 121 files");
    return;
  }
  for (auto _ : state) {
    const fs::path folder = FreshFolder();
    fs::create_directories(folder);
    if (!RunCp(sources, folder)) {
      state.SkipWithError("cp failed");
      break;
    }
    state.PauseTiming();
    fs::remove_all(folder.parent_path());
    state.ResumeTiming();
  }
}

BENCHMARK(BM_NewTheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond);

// Console output as usual, and the mean real time of each run kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps only error-free iteration runs, skipping aggregates; the value is mean seconds per
  // iteration, e.g. 2.4 s over 200 iterations gives 0.012.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration)
        seconds[run.run_name.function_name] = run.real_accumulated_time / run.iterations;
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  // Answers every message box with OK so nothing blocks, while counting it.
  SetModalHandler([](const ModalRequest& request) {
    ++MessagesShown;
    std::fprintf(stderr, "message: %s\n", WideToUtf8(request.text).c_str());
    return ModalAnswer{IDOK, 0, {}};
  });
  BenchRoot = fs::temp_directory_path() / ("corvid-new-theme-bench-" + std::to_string(getpid()));
  fs::create_directories(BenchRoot);
  TemplateBytes = BenchRoot / "source" / "new theme";
  // Extracted once before any benchmark so BM_CopyWithCp has its source files.
  if (!MakeTheme(TemplateBytes) || MessagesShown) {
    std::fprintf(stderr, "the template could not be extracted\n");
    fs::remove_all(BenchRoot);
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(BenchRoot);

  const auto made = reporter.seconds.find("BM_NewTheme");
  const auto copied = reporter.seconds.find("BM_CopyWithCp");
  // Printed only when both benchmarks reported and cp's time is positive, so a filtered-out run or
  // a zero time prints nothing.
  if (made != reporter.seconds.end() && copied != reporter.seconds.end() && copied->second > 0)
    std::printf("new theme / cp of the same 121 files: %.2f ms / %.2f ms = %.2f\n",
                made->second * 1e3, copied->second * 1e3, made->second / copied->second);
  return 0;
}
