// What printing the whole class costs, from the program's start to its end,
// each figure beside its floor in one run:
//   --print-all to a file: printer against --csv over the same score files
//     (goal: at most 3 x);
//   the peak memory of --pdf FILE.pdf and --pdf DIR/, gradora's and the
//     print helper's, at 10,000 and 100,000 files (goal: from 10,000 to
//     100,000 at most 1.5 x).
// Run by hand: printing_bench [--figures] [path/to/gradora [runs [large]]];
// --figures prints the figure lines alone; `large`
// (100000) sets the larger class, 0 leaves it out. The helper's memory is
// read by this program standing in for it: it runs the real helper and
// notes both programs' peaks.
#include "figure_line.h"
#include "timed_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStandInFor = "veltracor-print";
constexpr const char* kMemoryNotes = "VELTRACOR_BENCH_MEMORY_NOTES";

void write_score_files(const fs::path& folder, int count) {
  fs::create_directories(folder);
  const char* const exams[] = {"RHYTHM STRIPS 2", "ECG BASICS 1", "ARRHYTHMIAS 3"};
  for (int i = 0; i < count; ++i) {
    const std::string file = std::to_string(100000 + i);
    std::ofstream(folder / (file + ".ECG"), std::ios::binary)
        << "\"" << exams[i % 3] << "\",\"OKAFOR\",\"CHIDI\",\"" << file << "\"," << 60 + i % 40
        << "," << 40 - i % 40 << ",1,3,4,6,8,9,12," << 14 + i % 50 << "\r\n";
  }
  std::ofstream(folder / "MODE.PRG", std::ios::binary) << "4,\"C:\"\r\n";
}

using bench::timed_run;

double median_ms(int runs, const std::string& gradora, const fs::path& folder,
                 const std::vector<std::string>& arguments) {
  timed_run(gradora, folder, arguments);  // the files settled in the page cache
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(timed_run(gradora, folder, arguments).ms);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

long peak_kb_of(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) {
      return std::atol(line.c_str() + 6);
    }
  }
  return 0;
}

// Standing in for the print helper: runs the real one beside it with the
// same arguments and streams, and notes its peak and, as it ends (the
// program that started it has printed its class by then), the peak of the
// program that started it.
int stand_in_for_the_helper(char** argv) {
  const std::string real = (fs::path(argv[0]).parent_path() / "veltracor-print.real").string();
  argv[0] = const_cast<char*>(real.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, real.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return 25;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (const char* notes = std::getenv(kMemoryNotes)) {
    std::ofstream(notes, std::ios::app)
        << argv[1] << " " << usage.ru_maxrss << " " << peak_kb_of(getppid()) << "\n";
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 25;
}

// gradora, gradora-class and this program as the print helper, with the
// real helper beside them.
std::string programs_with_stand_in(const fs::path& into, const std::string& gradora) {
  fs::create_directories(into);
  const fs::path from = fs::path(gradora).parent_path();
  for (const char* name : {"gradora", "gradora-class"}) {
    if (fs::exists(from / name)) {
      fs::copy_file(from / name, into / name);
    }
  }
  fs::copy_file(from / kStandInFor, into / "veltracor-print.real");
  fs::copy_file(fs::canonical("/proc/self/exe"), into / kStandInFor);
  return (into / "gradora").string();
}

struct Peaks {
  long gradora_kb = 0;
  long helper_kb = 0;
};

Peaks pdf_peaks(const std::string& gradora, const fs::path& drive, const fs::path& notes,
                const std::string& target) {
  fs::remove(notes);
  timed_run(gradora, drive, {"--pdf", target});
  std::ifstream in(notes);
  Peaks peaks;
  std::string request;
  long helper = 0;
  long starter = 0;
  while (in >> request >> helper >> starter) {
    peaks.helper_kb = std::max(peaks.helper_kb, helper);
    peaks.gradora_kb = std::max(peaks.gradora_kb, starter);
  }
  return peaks;
}

// Each peak at the larger class against the same at 10,000 files.
void print_peak_figures(const std::pair<Peaks, Peaks>& small, const std::pair<Peaks, Peaks>& large,
                        int count) {
  const std::string at = "peak memory at " + bench::counted(count) + " files, ";
  const auto figure = [&](const char* what, long large_kb, long small_kb) {
    bench::print_figure({at + what, bench::kb_as_mb(large_kb), bench::kb_as_mb(small_kb), "MB",
                         "the same at 10,000 files", 1.5, 0});
  };
  figure("`--pdf FILE.pdf`, gradora", large.first.gradora_kb, small.first.gradora_kb);
  figure("`--pdf FILE.pdf`, the print helper", large.first.helper_kb, small.first.helper_kb);
  figure("`--pdf DIR/`, gradora", large.second.gradora_kb, small.second.gradora_kb);
  figure("`--pdf DIR/`, the print helper", large.second.helper_kb, small.second.helper_kb);
}

}  // namespace

int main(int argc, char** argv) {
  if (fs::path(argv[0]).filename() == kStandInFor) {
    return stand_in_for_the_helper(argv);
  }
  const bool figures = bench::figures_only(argc, argv);
  const std::string built = fs::absolute(argc > 1 ? argv[1] : VELTRACOR_GRADORA_PATH).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
  const int large = argc > 3 ? std::atoi(argv[3]) : 100000;
  const fs::path root = fs::temp_directory_path() / ("printing_bench." + std::to_string(getpid()));
  const std::string gradora = programs_with_stand_in(root / "bin", built);
  const fs::path notes = root / "memory-notes";
  setenv(kMemoryNotes, notes.c_str(), 1);
  unsetenv("VELTRACOR_DRIVE_C");

  const fs::path drive = root / "10000";
  write_score_files(drive, 10000);
  const fs::path sheets = root / "sheets.txt";
  setenv("VELTRACOR_PRINTER", ("file:" + sheets.string()).c_str(), 1);
  const double csv = median_ms(runs, gradora, drive, {"--csv", root / "class.csv"});
  std::vector<double> prints;
  for (int i = 0; i < runs; ++i) {
    fs::remove(sheets);
    prints.push_back(timed_run(gradora, drive, {"--print-all"}).ms);
  }
  std::sort(prints.begin(), prints.end());
  const double print = prints[prints.size() / 2];
  if (figures) {
    bench::print_figure({"`--print-all` of 10,000 sheets to a `file:` printer", print, csv, "ms",
                         "`--csv` of the same files", 3, 0});
  } else {
    std::printf(
        "--print-all of 10,000 sheets (file:): median %.1f ms; --csv of the same %.1f ms: "
        "%.2f x (goal: at most 3 x)\n",
        print, csv, print / csv);
  }

  std::vector<int> counts{10000};
  if (large > 0) {
    counts.push_back(large);
  }
  std::vector<std::pair<Peaks, Peaks>> peaks;
  for (const int count : counts) {
    const fs::path class_drive = count == 10000 ? drive : root / std::to_string(count);
    if (count != 10000) {
      write_score_files(class_drive, count);
    }
    const fs::path folder = root / ("pdf-" + std::to_string(count));
    fs::create_directories(folder);
    const Peaks document = pdf_peaks(gradora, class_drive, notes, (root / "class.pdf").string());
    const Peaks files = pdf_peaks(gradora, class_drive, notes, folder.string() + "/");
    peaks.emplace_back(document, files);
    if (!figures) {
      std::printf(
          "--pdf at %d files: FILE.pdf gradora %ld kB, helper %ld kB; DIR/ gradora %ld kB, "
          "helper %ld kB\n",
          count, document.gradora_kb, document.helper_kb, files.gradora_kb, files.helper_kb);
    }
    fs::remove_all(folder);
    fs::remove(root / "class.pdf");
  }
  if (peaks.size() == 2 && figures) {
    print_peak_figures(peaks[0], peaks[1], large);
  } else if (peaks.size() == 2) {
    const auto ratio = [](long large_kb, long small_kb) {
      return small_kb == 0 ? 0.0 : static_cast<double>(large_kb) / static_cast<double>(small_kb);
    };
    std::printf(
        "from 10,000 to %d files (goal: at most 1.5 x): FILE.pdf gradora %.2f x, helper "
        "%.2f x; DIR/ gradora %.2f x, helper %.2f x\n",
        large, ratio(peaks[1].first.gradora_kb, peaks[0].first.gradora_kb),
        ratio(peaks[1].first.helper_kb, peaks[0].first.helper_kb),
        ratio(peaks[1].second.gradora_kb, peaks[0].second.gradora_kb),
        ratio(peaks[1].second.helper_kb, peaks[0].second.helper_kb));
  }
  fs::remove_all(root);
  return 0;
}
