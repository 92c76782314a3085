// Times gradora's command line as a teacher runs it, from the program's
// start to its end: --csv in each form and the item analysis over a drive
// of 10,000 score files, and --print-all of a class of 30 to a file:
// printer, and --pdf of 1,000 sheets into one document against one file a
// sheet. Run by hand:
// command_line_bench [path/to/gradora [runs]].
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
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A score file as the quiz writes it, with a few wrong pages; three exams,
// so that a student has three files.
void write_score_files(const fs::path& folder, int count) {
  const char* const exams[] = {"RHYTHM STRIPS 2", "ECG BASICS 1", "ARRHYTHMIAS 3"};
  for (int i = 0; i < count; ++i) {
    const std::string file = std::to_string(10000 + i);
    const std::string id = std::to_string(10000 + i / 3);
    std::ofstream(folder / (file + ".ECG"), std::ios::binary)
        << "\"" << exams[i % 3] << "\",\"OKAFOR\",\"CHIDI\",\"" << id << "\"," << 60 + i % 40 << ","
        << 40 - i % 40 << ",1,3,4,6,8,9,12," << 14 + i % 50 << "\r\n";
  }
  std::ofstream(folder / "MODE.PRG", std::ios::binary) << "4,\"C:\"\r\n";
}

// The class list of those students, as a school system exports it.
void write_roster(const fs::path& file, int count) {
  std::ofstream roster(file, std::ios::binary);
  roster << "Student Number,Last Name,First Name,SIS ID,Username,Email Address,Section\r\n";
  for (int i = 0; i < count; i += 3) {
    const std::string id = std::to_string(10000 + i / 3);
    roster << id << ",Okafor,Chidi,S" << id << ",c" << id << ",c" << id << "@school.org,7A\r\n";
  }
}

using bench::timed_run;

double run_ms(const std::string& gradora, const fs::path& folder,
              const std::vector<std::string>& arguments) {
  return timed_run(gradora, folder, arguments).ms;
}

constexpr int kPdfSheets = 1000;

struct Figures {
  double median_ms;
  double best_ms;
};

// One run first, untimed, so the files written just before are settled.
template <class Run>
Figures measure(int runs, Run&& run) {
  run();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(run());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front()};
}

}  // namespace

int main(int argc, char** argv) {
  // Absolute, since the program starts in the data folder.
  const std::string gradora = fs::absolute(argc > 1 ? argv[1] : VELTRACOR_GRADORA_PATH).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
  const fs::path root =
      fs::temp_directory_path() / ("command_line_bench." + std::to_string(getpid()));
  const fs::path drive = root / "drive", class_folder = root / "class";
  fs::create_directories(drive);
  fs::create_directories(class_folder);
  write_score_files(drive, 10000);
  write_score_files(class_folder, 30);
  const std::string roster = (root / "roster.csv").string();
  write_roster(roster, 10000);
  fs::create_directories(root / "oneroster");
  unsetenv("VELTRACOR_DRIVE_C");

  const Figures csv = measure(runs, [&] { return run_ms(gradora, drive, {"--csv"}); });
  const std::string oneroster = (root / "oneroster").string() + "/";
  const std::vector<std::vector<std::string>> others = {
      {"--csv", "--format", "wide"},
      {"--csv", "--format", "moodle"},
      {"--csv", "--format", "canvas"},
      {"--csv", "--format", "brightspace"},
      {"--csv", "--format", "blackboard"},
      {"--csv", "-", "--format", "moodle", "--roster", roster},
      {"--csv", "-", "--format", "canvas", "--roster", roster},
      {"--csv", oneroster, "--format", "oneroster"},
      {"--csv", (root / "results.zip").string(), "--format", "oneroster"},
      {"--report"},
      {"--report-csv"},
      {"--xlsx", (root / "class.xlsx").string()},
      {"--xlsx", (root / "class.xlsx").string(), "--roster", roster}};
  std::vector<Figures> other_figures;
  for (const auto& arguments : others) {
    other_figures.push_back(measure(runs, [&] { return run_ms(gradora, drive, arguments); }));
  }
  const fs::path sheets = root / "sheets.txt";
  setenv("VELTRACOR_PRINTER", ("file:" + sheets.string()).c_str(), 1);
  const Figures print = measure(runs, [&] {
    fs::remove(sheets);
    return run_ms(gradora, class_folder, {"--print-all"});
  });
  const fs::path pdf_class = root / "pdf-class", pdf_folder = root / "sheets";
  fs::create_directories(pdf_class);
  write_score_files(pdf_class, kPdfSheets);
  unsetenv("VELTRACOR_PRINTER");
  const Figures pdf_file = measure(runs, [&] {
    return run_ms(gradora, pdf_class, {"--pdf", (root / "class.pdf").string()});
  });
  const Figures pdf_files = measure(runs, [&] {
    fs::remove_all(pdf_folder);
    fs::create_directories(pdf_folder);
    return run_ms(gradora, pdf_class, {"--pdf", pdf_folder.string() + "/"});
  });
  std::printf("--csv over 10,000 score files:   median %.1f ms, best %.1f ms (%d runs)\n",
              csv.median_ms, csv.best_ms, runs);
  for (std::size_t i = 0; i < others.size(); ++i) {
    std::string shown;
    for (const std::string& a : others[i]) {
      shown += (a.starts_with(root.string()) ? a.substr(root.string().size() + 1) : a) + " ";
    }
    std::printf("%-48s median %.1f ms, best %.1f ms, %.2f x --csv\n", shown.c_str(),
                other_figures[i].median_ms, other_figures[i].best_ms,
                other_figures[i].median_ms / csv.median_ms);
  }
  std::printf("--print-all of 30 sheets (file:): median %.1f ms, best %.1f ms, %ju bytes\n",
              print.median_ms, print.best_ms, static_cast<std::uintmax_t>(fs::file_size(sheets)));
  std::printf("--pdf FILE of %d sheets:  %.2f ms a sheet (median), %.2f best\n", kPdfSheets,
              pdf_file.median_ms / kPdfSheets, pdf_file.best_ms / kPdfSheets);
  std::printf("--pdf DIR/ of %d sheets: %.2f ms a sheet (median), %.2f best, %.2f x --pdf FILE\n",
              kPdfSheets, pdf_files.median_ms / kPdfSheets, pdf_files.best_ms / kPdfSheets,
              pdf_files.median_ms / pdf_file.median_ms);
  fs::remove_all(class_folder);
  const fs::path large_drive = root / "large";
  fs::create_directories(large_drive);
  write_score_files(large_drive, 100000);
  for (const char* action : {"--csv", "--report"}) {
    const long small = timed_run(gradora, drive, {action}).peak_kb;
    const long large = timed_run(gradora, large_drive, {action}).peak_kb;
    std::printf("%-9s peak memory: %ld kB at 10,000 files, %ld kB at 100,000 (%.2f x)\n", action,
                small, large, static_cast<double>(large) / static_cast<double>(small));
  }
  fs::remove_all(root);
  return 0;
}
