// The title's cost beside the least SDL program that shows it, run by hand
// with a display:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/title_lightness_bench
//   [--figures] [ROUNDS [SECONDS]]
// Starts lumivent (from its own folder, so its PHEART.PIC is shown) and
// bare_sdl_title side by side, both with sound (SDL's dummy audio driver
// unless SDL_AUDIODRIVER names another), lets the title reach its beating
// screen, then reads both from /proc over the same stretch: processor
// time, resident and anonymous memory, and how often their threads woke
// (voluntary and forced context switches of every thread, summed). A
// program that ended before it was read is named and its round left out.
// --figures prints those notes and the figure lines alone.

#include "figure_line.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// clang-format off
constexpr int title_start_s = 6;  // the picture's 4 s, the first beats
// clang-format on

struct Sample {
  double cpu_ticks = 0;
  long rss_kb = 0;
  long anon_kb = 0;
  long wakeups = 0;  // of the threads alive at the sample
  int threads = 0;
};

struct Figures {
  double cpu_percent = 0;
  long rss_kb = 0;
  long anon_kb = 0;
  double wakeups_per_10_s = 0;
};

pid_t start(const char* path, const std::string& folder) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int nowhere = open("/dev/null", O_RDWR);
    dup2(nowhere, STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

long field_of(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(name + ":")) {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  return 0;
}

// Every thread's context switches, the main thread's and the audio
// thread's alike; how many threads there are.
std::pair<long, int> wakeups_of_threads(const std::string& proc) {
  long wakeups = 0;
  int threads = 0;
  DIR* tasks = opendir((proc + "/task").c_str());
  if (tasks == nullptr) {
    return {0, 0};
  }
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') {
      continue;
    }
    const std::string status = proc + "/task/" + task->d_name + "/status";
    wakeups += field_of(status, "voluntary_ctxt_switches") +
               field_of(status, "nonvoluntary_ctxt_switches");
    ++threads;
  }
  closedir(tasks);
  return {wakeups, threads};
}

// Whether the program has ended (it is reaped then, and its end said).
bool ended(pid_t pid, const char* name) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) {
    return false;
  }
  if (WIFSIGNALED(status)) {
    std::printf("  %s ended before it was read, by signal %d\n", name, WTERMSIG(status));
  } else {
    std::printf("  %s ended before it was read, status %d\n", name, WEXITSTATUS(status));
  }
  return true;
}

std::optional<Sample> sample(pid_t pid, const char* name) {
  if (ended(pid, name)) {
    return std::nullopt;
  }
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream stat(proc + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream after_name(text.substr(text.rfind(')') + 2));
  std::string field;
  double utime = 0;
  double stime = 0;
  for (int i = 3; i <= 15 && after_name >> field; ++i) {
    if (i == 14) {
      utime = std::stod(field);
    } else if (i == 15) {
      stime = std::stod(field);
    }
  }
  const auto [wakeups, threads] = wakeups_of_threads(proc);
  return Sample{utime + stime, field_of(proc + "/status", "VmRSS"),
                field_of(proc + "/status", "RssAnon"), wakeups, threads};
}

Figures between(const Sample& a, const Sample& b, int seconds) {
  const double ticks_per_s = static_cast<double>(sysconf(_SC_CLK_TCK));
  return {100.0 * (b.cpu_ticks - a.cpu_ticks) / ticks_per_s / seconds, b.rss_kb, b.anon_kb,
          10.0 * static_cast<double>(b.wakeups - a.wakeups) / seconds};
}

// The figures of a stretch, when the program ran through it.
std::optional<Figures> stretch(const std::optional<Sample>& a, const std::optional<Sample>& b,
                               int seconds, const char* name) {
  if (!a || !b) {
    return std::nullopt;
  }
  if (a->threads != b->threads) {
    std::printf(
        "  %s: %d threads at the start, %d at the end (the wake-ups of threads that "
        "came or went in between are not all counted)\n",
        name, a->threads, b->threads);
  }
  return between(*a, *b, seconds);
}

void stop(pid_t pid) {
  if (kill(pid, SIGTERM) == 0) {
    waitpid(pid, nullptr, 0);
  }
}

Figures median(std::vector<Figures> rounds) {
  const auto mid = [&](auto member) {
    std::sort(rounds.begin(), rounds.end(),
              [&](const Figures& a, const Figures& b) { return a.*member < b.*member; });
    return rounds[rounds.size() / 2].*member;
  };
  return {mid(&Figures::cpu_percent), mid(&Figures::rss_kb), mid(&Figures::anon_kb),
          mid(&Figures::wakeups_per_10_s)};
}

void print(const char* name, const Figures& f) {
  std::printf(
      "%-15s %7.2f %% of a core  %6.1f MB resident  %5.1f MB anonymous  %5.0f wake-ups / 10 s "
      "(all threads)\n",
      name, f.cpu_percent, f.rss_kb / 1024.0, f.anon_kb / 1024.0, f.wakeups_per_10_s);
}

}  // namespace

void print_figures(const Figures& title, const Figures& bare) {
  const std::string bare_name = "`bare_sdl_title`, a tone each beat";
  bench::print_figure({"the title in a window with sound, processor time", title.cpu_percent,
                       bare.cpu_percent, "% of a core", bare_name, 1.5, 0});
  bench::print_figure({"the title in a window with sound, resident memory",
                       bench::kb_as_mb(title.rss_kb), bench::kb_as_mb(bare.rss_kb), "MB", bare_name,
                       1.3, 0});
  bench::print_figure({"the title in a window with sound, wake-ups of all threads",
                       title.wakeups_per_10_s / 10, bare.wakeups_per_10_s / 10, "a second",
                       bare_name, 0, 0});
}

int main(int argc, char** argv) {
  const bool figures = bench::figures_only(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  // Both programs sound their tones on the same audio driver.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string title_folder = std::string(VELTRACOR_LUMIVENT_PATH)
                                       .substr(0, std::string(VELTRACOR_LUMIVENT_PATH).rfind('/'));
  if (!figures) {
    std::printf("audio driver: %s\n", std::getenv("SDL_AUDIODRIVER"));
  }
  std::vector<Figures> title;
  std::vector<Figures> bare;
  for (int round = 1; round <= rounds; ++round) {
    const pid_t title_pid = start(VELTRACOR_LUMIVENT_PATH, title_folder);
    const pid_t bare_pid = start(VELTRACOR_BARE_PATH, title_folder);
    sleep(title_start_s);
    const std::optional<Sample> title_start = sample(title_pid, "lumivent");
    const std::optional<Sample> bare_start = sample(bare_pid, "bare SDL");
    sleep(static_cast<unsigned>(seconds));
    const std::optional<Figures> t =
        stretch(title_start, sample(title_pid, "lumivent"), seconds, "lumivent");
    const std::optional<Figures> b =
        stretch(bare_start, sample(bare_pid, "bare SDL"), seconds, "bare SDL");
    stop(title_pid);
    stop(bare_pid);
    if (!t || !b) {
      std::printf("  round %d left out: a program ended before it was read\n", round);
      continue;
    }
    title.push_back(*t);
    bare.push_back(*b);
    if (figures) {
      continue;
    }
    std::printf("round %d of %d, %d s:\n", round, rounds, seconds);
    print("  lumivent", title.back());
    print("  bare SDL", bare.back());
  }
  if (title.empty()) {
    std::printf("no round where both ran through\n");
    return 1;
  }
  const Figures t = median(title);
  const Figures b = median(bare);
  if (figures) {
    print_figures(t, b);
    return 0;
  }
  std::printf("median of %zu rounds:\n", title.size());
  print("  lumivent", t);
  print("  bare SDL", b);
  std::printf(
      "  lumivent / bare: %.2f x the processor time (goal at most 1.5), %.2f x the "
      "resident memory (goal at most 1.3)\n",
      b.cpu_percent > 0 ? t.cpu_percent / b.cpu_percent : 0.0,
      b.rss_kb > 0 ? static_cast<double>(t.rss_kb) / b.rss_kb : 0.0);
}
