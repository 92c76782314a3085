// What a score file costs the command line, by the case of its name:
// `gradora --csv` over drives of score files named in upper case
// (1001.ECG) and in lower case (1001.ecg), as a quiz, a copy from another
// machine or a share may write them, beside the floor: a plain loop that
// lists the folder and opens, reads and closes each file. Prints the wall
// time (medians) and the system calls a file (strace -c over two drive
// sizes, so that what a run costs once drops out), and checks that the
// CSV is byte for byte the same in both cases. Run by hand:
// score_file_names_bench [--figures] [path/to/gradora [runs]].
#include "figure_line.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

constexpr int kSmall = 1000;
constexpr int kLarge = 3000;

void write_score_files(const fs::path& folder, int count, bool lower_case) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(10000 + i);
    std::ofstream(folder / (id + (lower_case ? ".ecg" : ".ECG")), std::ios::binary)
        << "\"ECG BASICS 1\",\"OKAFOR\",\"CHIDI\",\"" << id << "\"," << 60 + i % 40 << ","
        << 40 - i % 40 << ",1,3,4,6,8,9,12," << 14 + i % 50 << "\r\n";
  }
  std::ofstream(folder / "MODE.PRG", std::ios::binary) << "4,\"C:\"\r\n";
}

// Runs `argv` in `folder`, standard output into `output`; the wall time.
double run_ms(const std::vector<std::string>& words, const fs::path& folder,
              const fs::path& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& w : words) {
    argv.push_back(const_cast<char*>(w.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + words.front());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(words.front() + " failed in " + folder.string());
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Timed {
  std::vector<std::string> words;
  fs::path folder;
};

// The median of each, timed in turn run by run, so that a change in the
// machine's load on the way falls on them alike rather than on the last.
std::vector<double> medians_in_turn(int runs, const std::vector<Timed>& timed) {
  for (const Timed& t : timed) {
    run_ms(t.words, t.folder);  // once untimed, so the files are in the page cache
  }
  std::vector<std::vector<double>> times(timed.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t t = 0; t < timed.size(); ++t) {
      times[t].push_back(run_ms(timed[t].words, timed[t].folder));
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& each : times) {
    std::sort(each.begin(), each.end());
    medians.push_back(each[each.size() / 2]);
  }
  return medians;
}

// The system calls of a whole run, every process of it counted.
long system_calls(const std::vector<std::string>& words, const fs::path& folder,
                  const fs::path& scratch) {
  const fs::path summary = scratch / "strace.txt";
  std::vector<std::string> traced = {"strace", "-f", "-c", "-o", summary.string()};
  traced.insert(traced.end(), words.begin(), words.end());
  run_ms(traced, folder);
  std::ifstream in(summary);
  std::string line;
  long calls = -1;
  while (std::getline(in, line)) {
    if (line.ends_with(" total")) {
      std::istringstream fields(line);
      std::string percent, seconds, per_call;
      fields >> percent >> seconds >> per_call >> calls;
    }
  }
  return calls;
}

// The floor: the folder listed, each file opened, read whole and closed.
int read_every_file(const char* folder) {
  DIR* directory = ::opendir(folder);
  if (directory == nullptr) {
    return 1;
  }
  char buffer[4096];
  while (const dirent* entry = ::readdir(directory)) {
    const int fd = ::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
  }
  ::closedir(directory);
  return 0;
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Row {
  const char* what;
  std::vector<std::string> words;
  bool lower_case;
};

struct Measured {
  double small_ms;
  double large_ms;
  double calls_a_file;
};

void print_table(const Row (&rows)[3], const std::vector<Measured>& measured) {
  std::printf("%-36s %12s %12s %10s %16s\n", "", "1,000 files", "3,000 files", "growth",
              "system calls a file");
  for (std::size_t i = 0; i < measured.size(); ++i) {
    const Measured& m = measured[i];
    std::printf("%-36s %9.1f ms %9.1f ms %9.2fx %16.2f\n", rows[i].what, m.small_ms, m.large_ms,
                m.large_ms / m.small_ms, m.calls_a_file);
  }
  std::printf("%-36s %25.2fx upper case at 3,000 files\n", "  lower case against upper",
              measured[1].large_ms / measured[0].large_ms);
}

void print_figures(const Measured& upper, const Measured& lower, const Measured& floor) {
  // The names' case should cost nothing; 1.5 x leaves room for a busy
  // machine's spread.
  bench::print_figure({"`--csv`, 3,000 score files named in lower case", lower.large_ms,
                       upper.large_ms, "ms", "the same in upper case", 1.5, 0});
  bench::print_figure({"`--csv`, 3,000 score files", upper.large_ms, floor.large_ms, "ms",
                       "a loop that lists, opens, reads and closes them", 0, 0});
  bench::print_figure({"system calls a score file, `--csv`, lower case", lower.calls_a_file,
                       floor.calls_a_file, "", "the same loop", 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
  const bool figures = bench::figures_only(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--floor") {
    return read_every_file(argv[2]);
  }
  const std::string gradora = fs::absolute(argc > 1 ? argv[1] : VELTRACOR_GRADORA_PATH).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string self = fs::canonical("/proc/self/exe").string();
  const fs::path root =
      fs::temp_directory_path() / ("score_names_bench." + std::to_string(getpid()));
  for (const bool lower : {false, true}) {
    for (const int count : {kSmall, kLarge}) {
      write_score_files(root / (std::to_string(count) + (lower ? "-lower" : "-upper")), count,
                        lower);
    }
  }
  unsetenv("VELTRACOR_DRIVE_C");
  const auto drive = [&](int count, bool lower) {
    return root / (std::to_string(count) + (lower ? "-lower" : "-upper"));
  };

  run_ms({gradora, "--csv"}, drive(kLarge, false), root / "upper.csv");
  run_ms({gradora, "--csv"}, drive(kLarge, true), root / "lower.csv");
  const bool same = bytes_of(root / "upper.csv") == bytes_of(root / "lower.csv");

  const Row rows[] = {
      {"gradora --csv, names in upper case", {gradora, "--csv"}, false},
      {"gradora --csv, names in lower case", {gradora, "--csv"}, true},
      {"floor: list, open, read, close", {self, "--floor", "."}, true},
  };
  std::vector<Timed> timed;
  for (const int count : {kSmall, kLarge}) {
    for (const Row& row : rows) {
      timed.push_back({row.words, drive(count, row.lower_case)});
    }
  }
  const std::vector<double> medians = medians_in_turn(runs, timed);
  std::vector<Measured> measured;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const long small_calls = system_calls(row.words, drive(kSmall, row.lower_case), root);
    const long large_calls = system_calls(row.words, drive(kLarge, row.lower_case), root);
    measured.push_back({medians[i], medians[std::size(rows) + i],
                        static_cast<double>(large_calls - small_calls) / (kLarge - kSmall)});
  }
  if (figures) {
    print_figures(measured[0], measured[1], measured[2]);
    if (!same) {
      std::printf("the CSV of the lower-case drive is NOT that of the upper-case one\n");
    }
  } else {
    print_table(rows, measured);
    std::printf("the CSV of the lower-case drive is %s that of the upper-case one (%d runs)\n",
                same ? "byte for byte" : "NOT", runs);
  }
  fs::remove_all(root);
  return same ? 0 : 1;
}
