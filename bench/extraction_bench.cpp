// The extraction against floors measured in the same binary: the least
// that reading its input and writing its output with plain system calls
// costs. The ratios are printed after the table.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "extraction/key_change_extraction.h"

namespace {

namespace fs = std::filesystem;

// As many lines as the extraction reads, so the whole file is scanned and no line is read past its
// end.
constexpr int kLines = 873;
constexpr std::size_t kWorstCaseOutput = 6097;  // 871 lines of 7 bytes
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

// The working directory of the benchmarks, removed at exit.
class BenchDirectory {
 public:
  BenchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "keychanges-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the path is taken from the pattern only afterwards.
    // Making it the current directory lets the extraction and the helpers here use bare file
    // names.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    fs::current_path(path_);
  }
  ~BenchDirectory() {
    // Steps out first, so that the directory being removed is not the current one.
    fs::current_path("/");
    fs::remove_all(path_);
  }

 private:
  fs::path path_;
};

// 873 lines, keys alternating so that every scanned line is a key change;
// each line is `line_length` bytes before its LF.
void WriteInput(std::size_t line_length) {
  std::ofstream out("test.txt", std::ios::binary | std::ios::trunc);
  std::string line(line_length, '.');
  for (int i = 0; i < kLines; ++i) {
    // 1 + 4 + 8 + 5 = 18 characters and the terminating null. The five digits fall on columns
    // 14-18, the value, and the four letters on columns 2-5, the key.
    char head[19];
    std::snprintf(head, sizeof head, "R%s--------%05d", i % 2 ? "BBBB" : "AAAA", i);
    // A line shorter than 18 takes only the start of the head, so it keeps the length asked for.
    line.replace(0, std::min<std::size_t>(18, line_length), head,
                 std::min<std::size_t>(18, line_length));
    out << line << '\n';
  }
}

std::size_t InputSize() { return fs::file_size("test.txt"); }

int OpenOrDie(const char* name, int flags) {
  const int fd = ::open(name, flags | O_CLOEXEC, 0666);
  if (fd == -1) std::abort();
  return fd;
}

// Reads the whole input with read(2), handing each chunk to `scan`.
template <typename Scan>
void ReadInputWith(Scan scan) {
  // Static, so that the buffer is not allocated anew in each timed pass.
  static const auto buffer = std::make_unique<char[]>(kReadChunk);
  const int fd = OpenOrDie("test.txt", O_RDONLY);
  for (ssize_t n; (n = ::read(fd, buffer.get(), kReadChunk)) > 0;)
    scan(buffer.get(), static_cast<std::size_t>(n));
  ::close(fd);
}

std::size_t CountLineFeeds(const char* data, std::size_t size) {
  std::size_t count = 0;
  // Steps past each LF found and searches the rest. In "a\nb\n" the finds are at offsets 1 and 3;
  // then zero bytes are left, memchr returns null and the count is 2.
  for (const char* end = data + size; (data = static_cast<const char*>(std::memchr(
                                           data, '\n', static_cast<std::size_t>(end - data))));
       ++data)
    ++count;
  return count;
}

// Peak resident growth of one run in a child process, in KiB.
long PeakGrowthOfOneRunKib() {
  int report[2];
  if (::pipe(report) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    const auto status_kib = [](const char* field) {
      std::ifstream status("/proc/self/status");
      // The number follows the field's name: stol skips the blanks before it and stops at the
      // unit.
      for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
      return -1L;
    };
    // Writing 5 resets the peak, VmHWM, to the present resident size, so the peak read later
    // belongs to the run. The temporary stream closes at the end of this statement, before the
    // next reading is taken.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kib("VmRSS:");
    ExtractKeyChanges();
    const long growth = status_kib("VmHWM:") - before;
    // _exit leaves out the exit handlers and the flushing of stdio buffers copied from the parent,
    // whose text could otherwise be printed twice.
    if (::write(report[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
    ::_exit(0);
  }
  long growth = -1;
  if (::read(report[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(report[0]);
  ::close(report[1]);
  ::waitpid(child, nullptr, 0);
  return growth;
}

// The input is written once, outside the timed loop. The size check after the loop fails the
// benchmark if the last run did not write every expected change.
void BM_Extraction_EveryLineAChange(benchmark::State& state) {
  WriteInput(23);
  for (auto _ : state) ExtractKeyChanges();
  if (fs::file_size("out.txt") != kWorstCaseOutput) state.SkipWithError("wrong output");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InputSize()));
}

// Reads the same input and writes as many bytes as the extraction does, in a single write and
// without looking at the contents. It has its own output file, so out.txt is not touched.
void BM_Floor_ReadInputWriteOutput(benchmark::State& state) {
  WriteInput(23);
  const std::string output(kWorstCaseOutput, 'v');
  for (auto _ : state) {
    ReadInputWith([](const char* data, std::size_t) { benchmark::DoNotOptimize(data); });
    const int fd = OpenOrDie("floor.txt", O_WRONLY | O_CREAT | O_TRUNC);
    if (::write(fd, output.data(), output.size()) != static_cast<ssize_t>(output.size()))
      std::abort();
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InputSize()));
}

// The extraction uses only the first 18 characters of a line, so nearly all the work here is
// getting past the rest. With 1 << 20 the input is 873 * 1048577 bytes, about 915 MB, in the
// temporary directory. Memory is measured in one more run, after the timing.
void BM_Extraction_LongLines(benchmark::State& state) {
  WriteInput(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) ExtractKeyChanges();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InputSize()));
  state.counters["peak_growth_KiB"] = static_cast<double>(PeakGrowthOfOneRunKib());
}

// Finding each line's end is the least a reader of long lines must do, so this floor adds that
// search to the plain reads.
void BM_Floor_ReadAndFindLineFeeds(benchmark::State& state) {
  WriteInput(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t lines = 0;
    ReadInputWith([&](const char* data, std::size_t size) { lines += CountLineFeeds(data, size); });
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InputSize()));
}

BENCHMARK(BM_Extraction_EveryLineAChange);
BENCHMARK(BM_Floor_ReadInputWriteOutput);
// The arguments become part of the reported names, as /1024 and /1048576, and PrintRatios looks
// the results up by those names. Its list must change along with these.
BENCHMARK(BM_Extraction_LongLines)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadAndFindLineFeeds)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Prints the table as usual, then each extraction's time over its floor's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      seconds_per_iteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::printf("\nTime over floor (1.00 is the floor; lower is better):\n");
    PrintRatio("BM_Extraction_EveryLineAChange", "BM_Floor_ReadInputWriteOutput");
    for (const char* arg : {"/1024", "/1048576"})
      PrintRatio(std::string("BM_Extraction_LongLines") + arg,
                 std::string("BM_Floor_ReadAndFindLineFeeds") + arg);
  }

 private:
  void PrintRatio(const std::string& run, const std::string& floor) const {
    const auto a = seconds_per_iteration_.find(run);
    const auto b = seconds_per_iteration_.find(floor);
    // A filter on the command line can leave out either of the two; that pair is then passed over.
    if (a == seconds_per_iteration_.end() || b == seconds_per_iteration_.end()) return;
    std::printf("  %-34s %5.2f  (throughput %.2f of the floor)\n", run.c_str(),
                a->second / b->second, b->second / a->second);
  }

  // Keyed by the full name, argument included. Each time is in its benchmark's own Unit, so an
  // extraction and its floor must be registered with the same one for the ratio to hold.
  std::map<std::string, double> seconds_per_iteration_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Lives until main returns, so the benchmarks run inside it.
  const BenchDirectory directory;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
