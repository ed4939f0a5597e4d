#include "report_figures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "bench_run.h"
#include "support/class_folder.h"
#include "timing.h"

extern char** environ;

namespace answerbook::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kStudents = 200;
constexpr int kFewStudents = 50;
constexpr int kRuns = 5;
// Each answer this long, for about 100 kB of record files a run.
constexpr std::size_t kAnswerLength = 7800;
constexpr int kTimings = 11;
constexpr int kWarmUps = 1;
constexpr int kPeaks = 3;

struct Ended {
  double ms;     // on the clock
  double cpuMs;  // of the processor, user and system
};

// Runs `argv` with its output to /dev/null: its time from start to end.
Ended run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double ms = millisecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " ended with status " + std::to_string(status));
  }
  const auto msOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
  return {ms, msOf(usage.ru_utime) + msOf(usage.ru_stime)};
}

// The class: each student's runs on days of their own; the first
// `kFewStudents` also linked into a folder of their own.
void makeClass(const fs::path& all, const fs::path& few) {
  for (int s = 1; s <= kStudents; ++s) {
    testing::ScriptedStudent student{"Student " + std::to_string(s), "SXY", {}};
    for (int r = 0; r < kRuns; ++r) {
      testing::ScriptedRun run = testing::usualRun("03-0" + std::to_string(r + 1) + "-2004",
                                                   testing::timeAfter("08:00:00", s), 4, kAnswerLength);
      run.orderDraw = static_cast<float>((s + r) % 10) / 10.0f + 0.05f;
      student.runs.push_back(std::move(run));
    }
    testing::writeClassFolder(all, {student});
  }
  fs::create_directories(few);
  for (const fs::directory_entry& file : fs::directory_iterator(all)) {
    const std::string name = file.path().filename().string();
    const std::size_t digits = name.find_first_of("0123456789", name.find("Student_"));
    if (digits != std::string::npos && std::stoi(name.substr(digits)) <= kFewStudents) {
      fs::create_hard_link(file.path(), few / name);
    }
  }
}

// The peak memory of `argv` in MiB, as peak_of tells it.
double peakMiB(const std::string& peakOf, const std::vector<std::string>& argv) {
  std::string command = "'" + peakOf + "'";
  for (const std::string& a : argv) command += " '" + a + "'";
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) throw std::runtime_error("cannot run " + peakOf);
  long kib = -1;
  const int read = std::fscanf(out, "%ld", &kib);
  if (::pclose(out) != 0 || read != 1 || kib <= 0) throw std::runtime_error(argv[0] + " gave no peak");
  return static_cast<double>(kib) / 1024.0;
}

}  // namespace

std::vector<Figure> reportFigures(const std::string& report, const std::string& peakOf, const std::string& scratch) {
  std::uintmax_t bytes = 0;
  const std::string folder = makeScratchFolder(scratch);
  // On the clock, as an instructor waits for it; the processor's time is
  // shown too, which a machine that others share lengthens less.
  Figure speed{
      "report of 200 students, 5 runs each, to a page", 0, "cat of the same files to /dev/null", 0, "ms", 3, {}};
  Figure processor{"the same, processor time", 0, "cat of the same files to /dev/null", 0, "ms", 0, {}};
  Figure memory{"peak memory of the report, 200 students", 0, "the same for 50 of them", 0, "MiB", 1.1, {}};
  try {
    const fs::path all = fs::path(folder) / "class", few = fs::path(folder) / "fifty";
    makeClass(all, few);
    std::vector<std::string> cat = {"/bin/cat"};
    for (const fs::directory_entry& file : fs::directory_iterator(all)) {
      cat.push_back(file.path().string());
      bytes += file.file_size();
    }
    std::vector<double> reportMs, catMs, reportCpu, catCpu, peak, peakFew;
    // The page of the run before is made anew, as an instructor's is.
    const std::string page = (fs::path(folder) / "class.html").string();
    for (int i = 0; i < kWarmUps + kTimings; ++i) {
      const Ended r = run({report, all.string(), "--html", page});
      const Ended c = run(cat);
      if (i < kWarmUps) continue;
      reportMs.push_back(r.ms);
      catMs.push_back(c.ms);
      reportCpu.push_back(r.cpuMs);
      catCpu.push_back(c.cpuMs);
    }
    for (int i = 0; i < kPeaks; ++i) {
      peak.push_back(peakMiB(peakOf, {report, all.string(), "--html", page}));
      peakFew.push_back(peakMiB(peakOf, {report, few.string(), "--html", page}));
    }
    speed.name = "report of 200 students, 5 runs each (" + std::to_string(bytes >> 20) + " MiB), to a page";
    speed.value = median(reportMs);
    speed.baseline = median(catMs);
    processor.value = median(reportCpu);
    processor.baseline = median(catCpu);
    memory.value = median(peak);
    memory.baseline = median(peakFew);
  } catch (const std::exception& e) {
    speed.failure = processor.failure = memory.failure = e.what();
  }
  removeFolder(folder);
  return {speed, processor, memory};
}

}  // namespace answerbook::bench
