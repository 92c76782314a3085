// Times gradora's command line as a teacher runs it, from the program's
// start to its end: --csv in each form and the item analysis over a drive
// of 10,000 score files, and --print-all of a class of 30 to a file:
// printer, and --pdf of 1,000 sheets into one document against one file a
// sheet; and the peak memory of each at 10,000 and `large` files (100,000;
// 0 leaves them out). Run by hand:
// command_line_bench [--figures] [path/to/gradora [runs [large]]];
// --figures prints the figure lines of the PDF's sheets and the peaks
// alone.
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

// An action of the class's command line, by the name a teacher knows it.
struct Action {
  std::string name;
  std::vector<std::string> arguments;
};

// The gradebook's forms, the workbook and the item analysis; their files
// go into `root`, the class list is `roster`.
std::vector<Action> forms(const fs::path& root, const std::string& roster) {
  const std::string xlsx = (root / "class.xlsx").string();
  return {
      {"--csv --format wide", {"--csv", "--format", "wide"}},
      {"--csv --format moodle", {"--csv", "--format", "moodle"}},
      {"--csv --format canvas", {"--csv", "--format", "canvas"}},
      {"--csv --format brightspace", {"--csv", "--format", "brightspace"}},
      {"--csv --format blackboard", {"--csv", "--format", "blackboard"}},
      {"--csv --format moodle --roster", {"--csv", "-", "--format", "moodle", "--roster", roster}},
      {"--csv --format canvas --roster", {"--csv", "-", "--format", "canvas", "--roster", roster}},
      {"--csv DIR/ --format oneroster",
       {"--csv", (root / "oneroster").string() + "/", "--format", "oneroster"}},
      {"--csv FILE.zip --format oneroster",
       {"--csv", (root / "results.zip").string(), "--format", "oneroster"}},
      {"--report", {"--report"}},
      {"--report-csv", {"--report-csv"}},
      {"--xlsx", {"--xlsx", xlsx}},
      {"--xlsx --roster", {"--xlsx", xlsx, "--roster", roster}}};
}

// --csv and each form over 10,000 files, and --print-all of 30 sheets.
void print_times(const std::string& gradora, int runs, const fs::path& drive,
                 const fs::path& class_folder, const std::vector<Action>& actions,
                 const fs::path& root) {
  const Figures csv = measure(runs, [&] { return run_ms(gradora, drive, {"--csv"}); });
  std::printf("--csv over 10,000 score files:   median %.1f ms, best %.1f ms (%d runs)\n",
              csv.median_ms, csv.best_ms, runs);
  for (const Action& action : actions) {
    const Figures f = measure(runs, [&] { return run_ms(gradora, drive, action.arguments); });
    std::printf("%-48s median %.1f ms, best %.1f ms, %.2f x --csv\n", action.name.c_str(),
                f.median_ms, f.best_ms, f.median_ms / csv.median_ms);
  }
  const fs::path sheets = root / "sheets.txt";
  setenv("VELTRACOR_PRINTER", ("file:" + sheets.string()).c_str(), 1);
  const Figures print = measure(runs, [&] {
    fs::remove(sheets);
    return run_ms(gradora, class_folder, {"--print-all"});
  });
  unsetenv("VELTRACOR_PRINTER");
  std::printf("--print-all of 30 sheets (file:): median %.1f ms, best %.1f ms, %ju bytes\n",
              print.median_ms, print.best_ms, static_cast<std::uintmax_t>(fs::file_size(sheets)));
}

// --pdf of 1,000 sheets into one document and into a file a sheet.
void print_pdf_sheets(const std::string& gradora, int runs, const fs::path& root, bool figures) {
  const fs::path pdf_class = root / "pdf-class", pdf_folder = root / "sheets";
  fs::create_directories(pdf_class);
  write_score_files(pdf_class, kPdfSheets);
  const Figures pdf_file = measure(runs, [&] {
    return run_ms(gradora, pdf_class, {"--pdf", (root / "class.pdf").string()});
  });
  const Figures pdf_files = measure(runs, [&] {
    fs::remove_all(pdf_folder);
    fs::create_directories(pdf_folder);
    return run_ms(gradora, pdf_class, {"--pdf", pdf_folder.string() + "/"});
  });
  fs::remove_all(pdf_folder);
  fs::remove_all(pdf_class);
  if (figures) {
    // At most 15 s for 1,000 sheets.
    bench::print_figure({"`--pdf DIR/` of 1,000 sheets, a sheet", pdf_files.median_ms / kPdfSheets,
                         pdf_file.median_ms / kPdfSheets, "ms", "`--pdf FILE.pdf` of the same", 0,
                         15});
    return;
  }
  std::printf("--pdf FILE of %d sheets:  %.2f ms a sheet (median), %.2f best\n", kPdfSheets,
              pdf_file.median_ms / kPdfSheets, pdf_file.best_ms / kPdfSheets);
  std::printf("--pdf DIR/ of %d sheets: %.2f ms a sheet (median), %.2f best, %.2f x --pdf FILE\n",
              kPdfSheets, pdf_files.median_ms / kPdfSheets, pdf_files.best_ms / kPdfSheets,
              pdf_files.median_ms / pdf_file.median_ms);
}

// What the files alone add to a form with a class list: the same list
// (the 10,000 files' students) over both drives, the larger drive's other
// students each named on standard error as missing from it.
void print_peak_with_one_class_list(const std::string& gradora, const fs::path& root,
                                    const fs::path& drive, const fs::path& large_drive, int large,
                                    bool figures) {
  const std::vector<std::string> moodle = {"--csv",  "-",        "--format",
                                           "moodle", "--roster", (root / "roster.csv").string()};
  const long small_kb = timed_run(gradora, drive, moodle).peak_kb;
  const long large_kb = timed_run(gradora, large_drive, moodle, {true, 1}).peak_kb;
  const std::string name =
      "`--csv --format moodle --roster`, the class list of the 10,000 files at both";
  if (figures) {
    bench::print_figure({"peak memory at " + bench::counted(large) + " files, " + name,
                         bench::kb_as_mb(large_kb), bench::kb_as_mb(small_kb), "MB",
                         "the same at 10,000 files", 1.5, 0.0});
  } else {
    std::printf("%s: peak memory %ld kB at 10,000 files, %ld kB at %d (%.2f x)\n", name.c_str(),
                small_kb, large_kb, large,
                static_cast<double>(large_kb) / static_cast<double>(small_kb));
  }
}

// The peak memory of each action over `drive` and over `large_drive`, the
// class list of each drive's students beside it.
void print_peaks(const std::string& gradora, const fs::path& root, const fs::path& drive,
                 const fs::path& large_drive, int large, bool figures) {
  std::vector<Action> small = forms(root, (root / "roster.csv").string());
  std::vector<Action> larger = forms(root, (root / "large-roster.csv").string());
  small.insert(small.begin(), {"--csv", {"--csv"}});
  larger.insert(larger.begin(), {"--csv", {"--csv"}});
  const std::string at = "peak memory at " + bench::counted(large) + " files, ";
  for (std::size_t i = 0; i < small.size(); ++i) {
    const long small_kb = timed_run(gradora, drive, small[i].arguments).peak_kb;
    const long large_kb = timed_run(gradora, large_drive, larger[i].arguments).peak_kb;
    const bool csv = i == 0;
    if (figures) {
      bench::print_figure({at + "`" + small[i].name + "`", bench::kb_as_mb(large_kb),
                           bench::kb_as_mb(small_kb), "MB", "the same at 10,000 files", 1.5,
                           csv ? 20.0 : 0.0});
    } else {
      std::printf("%-36s peak memory: %ld kB at 10,000 files, %ld kB at %d (%.2f x)\n",
                  small[i].name.c_str(), small_kb, large_kb, large,
                  static_cast<double>(large_kb) / static_cast<double>(small_kb));
    }
  }
  print_peak_with_one_class_list(gradora, root, drive, large_drive, large, figures);
}

}  // namespace

int main(int argc, char** argv) {
  const bool figures = bench::figures_only(argc, argv);
  // Absolute, since the program starts in the data folder.
  const std::string gradora = fs::absolute(argc > 1 ? argv[1] : VELTRACOR_GRADORA_PATH).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
  const int large = argc > 3 ? std::atoi(argv[3]) : 100000;
  const fs::path root =
      fs::temp_directory_path() / ("command_line_bench." + std::to_string(getpid()));
  const fs::path drive = root / "drive", class_folder = root / "class";
  fs::create_directories(drive);
  fs::create_directories(class_folder);
  write_score_files(drive, 10000);
  write_score_files(class_folder, 30);
  write_roster(root / "roster.csv", 10000);
  fs::create_directories(root / "oneroster");
  unsetenv("VELTRACOR_DRIVE_C");
  unsetenv("VELTRACOR_PRINTER");

  if (!figures) {
    print_times(gradora, runs, drive, class_folder, forms(root, (root / "roster.csv").string()),
                root);
  }
  fs::remove_all(class_folder);
  print_pdf_sheets(gradora, runs, root, figures);
  if (large > 0) {
    const fs::path large_drive = root / "large";
    fs::create_directories(large_drive);
    write_score_files(large_drive, large);
    write_roster(root / "large-roster.csv", large);
    print_peaks(gradora, root, drive, large_drive, large, figures);
  }
  fs::remove_all(root);
  return 0;
}
