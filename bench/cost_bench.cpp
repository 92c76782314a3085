// Every cost figure beside its floor in one run: runs the benches that
// measure them, each with --figures, gathers their figure lines and ends
// with one Markdown table (figure | measured | floor | ratio | goal | met),
// the machine and its load above it. The title in a window runs under
// xvfb-run, started here; without Xvfb it is left out and said so. Run by
// hand from a release build:
//   build/release/bench/cost_bench [RUNS [LARGE]]
// RUNS (5) timed runs of each figure and rounds of each title; LARGE
// (100,000) files in the larger class of the peak memory figures, 0 leaves
// them out.
#include "figure_line.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Bench {
  std::string name;
  std::vector<std::string> words;  // the program and its arguments
};

struct Gathered {
  std::vector<bench::Figure> figures;
  std::vector<std::string> notes;  // what went wrong, for below the table
};

// Runs `words` with its standard output read here: its figure lines
// gathered, its other lines passed on to standard error as they come.
void run_bench(const Bench& bench, Gathered& gathered) {
  std::fprintf(stderr, "%s ...\n", bench.name.c_str());
  int out[2];
  if (pipe(out) != 0) {
    gathered.notes.push_back(bench.name + ": no pipe");
    return;
  }
  std::vector<char*> argv;
  for (const std::string& word : bench.words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    gathered.notes.push_back(bench.name + ": cannot start " + bench.words.front());
    return;
  }
  FILE* lines = fdopen(out[0], "r");
  char* line = nullptr;
  std::size_t capacity = 0;
  for (ssize_t length; (length = getline(&line, &capacity, lines)) > 0;) {
    std::string text(line, static_cast<std::size_t>(length));
    if (text.ends_with('\n')) {
      text.pop_back();
    }
    if (const std::optional<bench::Figure> figure = bench::parse_figure(text)) {
      gathered.figures.push_back(*figure);
    } else {
      std::fprintf(stderr, "  %s\n", text.c_str());
      gathered.notes.push_back(bench.name + ": " + text);
    }
  }
  std::free(line);
  std::fclose(lines);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    gathered.notes.push_back(bench.name + " failed (status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                             "); its figures above are those it printed before");
  }
}

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    if (::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one_minute;
  in >> one_minute;
  return one_minute;
}

std::string machine() {
  utsname name{};
  uname(&name);
  return std::string(name.sysname) + " " + name.release + " " + name.machine + ", " +
         std::to_string(std::thread::hardware_concurrency()) + " cores";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string runs = std::to_string(argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
  const std::string large = std::to_string(argc > 2 ? std::max(0, std::atoi(argv[2])) : 100000);
  const std::string gradora = VELTRACOR_GRADORA_PATH;
  const std::string load_at_start = load_average();
  const std::vector<Bench> benches = {
      {"score_file_names_bench", {SCORE_FILE_NAMES_BENCH, "--figures", gradora, runs}},
      {"printing_bench", {PRINTING_BENCH, "--figures", gradora, runs, large}},
      {"command_line_bench", {COMMAND_LINE_BENCH, "--figures", gradora, runs, large}},
      {"terminal_title_bench", {TERMINAL_TITLE_BENCH, "--figures", runs}},
  };
  Gathered gathered;
  for (const Bench& bench : benches) {
    run_bench(bench, gathered);
  }
  if (on_path("xvfb-run") && on_path("Xvfb")) {
    run_bench({"title_lightness_bench",
               {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", TITLE_LIGHTNESS_BENCH, "--figures",
                runs}},
              gathered);
  } else {
    gathered.notes.push_back(
        "the title in a window with sound: not measured, xvfb-run or Xvfb is not installed");
  }
  std::printf("`cost_bench %s %s` on %s, load %s at the start, %s at the end:\n\n", runs.c_str(),
              large.c_str(), machine().c_str(), load_at_start.c_str(), load_average().c_str());
  std::printf("%s\n", bench::markdown_head());
  for (const bench::Figure& figure : gathered.figures) {
    std::printf("%s\n", bench::markdown_row(figure).c_str());
  }
  for (const std::string& note : gathered.notes) {
    std::printf("\n%s\n", note.c_str());
  }
  return 0;
}
