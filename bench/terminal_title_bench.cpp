// The title in the terminal on a pseudo-terminal of 80 x 25, beside the
// least chafa program that shows it (bare_chafa_title) on another, run by
// hand:
//   terminal_title_bench [--figures] [ROUNDS [SECONDS [TERM]]]
// Starts lumivent from its own folder (so its PHEART.PIC is shown) with
// VELTRACOR_TITLE=terminal and the bare program side by side, reads all
// they send, and ends them after the picture's first seconds and SECONDS
// more. Prints the processor time and the wake-ups (voluntary and forced
// context switches) of all their threads, those that ended too, as the
// kernel counts them for the whole process at its end, per second of the
// run; and the bytes sent. Medians of ROUNDS; --figures prints the figure
// lines alone.

#include "figure_line.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int title_start_s = 6;  // the picture's 4 s, the first beats

struct Figures {
  double cpu_percent = 0;
  double wakeups_per_s = 0;
  double bytes = 0;
};

struct Child {
  pid_t pid = -1;
  int pty_fd = -1;
};

Child start_title(const std::string& lumivent, const std::string& term) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.pty_fd, nullptr, nullptr, &size);
  if (child.pid < 0) {
    throw std::runtime_error("forkpty failed");
  }
  if (child.pid == 0) {
    const std::string folder = lumivent.substr(0, lumivent.rfind('/'));
    if (chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    setenv("TERM", term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("VELTRACOR_TITLE", "terminal", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    execl(lumivent.c_str(), lumivent.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Reads what the programs send until `seconds` have passed; the bytes
// read from each.
std::vector<long> drain_for(const std::vector<int>& fds, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  std::vector<long> bytes(fds.size(), 0);
  std::vector<pollfd> open;
  for (const int fd : fds) {
    open.push_back({fd, POLLIN, 0});
  }
  char buffer[65536];
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (poll(open.data(), open.size(), static_cast<int>(left.count())) <= 0) {
      continue;
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (open[i].revents == 0) {
        continue;
      }
      const ssize_t got = read(open[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        bytes[i] += got;
      } else {
        open[i].fd = -1;  // ended: poll leaves it out
      }
    }
  }
  return bytes;
}

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

Figures figures_at_end(const Child& child, Clock::time_point started, long bytes) {
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  close(child.pty_fd);
  const double cpu = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  return {100.0 * cpu / wall, static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw) / wall,
          static_cast<double>(bytes)};
}

// The title's and the bare program's figures over the same stretch.
std::pair<Figures, Figures> run_once(const std::string& term, int seconds) {
  const Child title = start_title(VELTRACOR_LUMIVENT_PATH, term);
  const Child bare = start_title(VELTRACOR_BARE_PATH, term);
  const auto started = Clock::now();
  const std::vector<long> bytes = drain_for({title.pty_fd, bare.pty_fd}, title_start_s + seconds);
  kill(title.pid, SIGTERM);
  kill(bare.pid, SIGTERM);
  drain_for({title.pty_fd, bare.pty_fd}, 0.2);
  const Figures t = figures_at_end(title, started, bytes[0]);
  return {t, figures_at_end(bare, started, bytes[1])};
}

double median_of(std::vector<Figures> rounds, double Figures::*member) {
  std::sort(rounds.begin(), rounds.end(),
            [&](const Figures& a, const Figures& b) { return a.*member < b.*member; });
  return rounds[rounds.size() / 2].*member;
}

void print(const char* name, const Figures& f) {
  std::printf("%-12s %6.2f %% of a core  %7.1f wake-ups / s  %8.0f bytes sent\n", name,
              f.cpu_percent, f.wakeups_per_s, f.bytes);
}

Figures median(const std::vector<Figures>& runs) {
  return {median_of(runs, &Figures::cpu_percent), median_of(runs, &Figures::wakeups_per_s),
          median_of(runs, &Figures::bytes)};
}

}  // namespace

int main(int argc, char** argv) {
  const bool figures = bench::figures_only(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::string term = argc > 3 ? argv[3] : "xterm-256color";
  std::vector<Figures> title_runs;
  std::vector<Figures> bare_runs;
  for (int round = 1; round <= rounds; ++round) {
    const auto [title, bare] = run_once(term, seconds);
    title_runs.push_back(title);
    bare_runs.push_back(bare);
    if (!figures) {
      std::printf("round %d\n", round);
      print("  lumivent", title);
      print("  bare chafa", bare);
    }
  }
  const Figures title = median(title_runs);
  const Figures bare = median(bare_runs);
  if (figures) {
    const std::string what = "the title in the terminal (" + term + "), ";
    // With chafa on one thread alone the title had taken 2.6 to 2.9 %.
    bench::print_figure({what + "processor time", title.cpu_percent, bare.cpu_percent,
                         "% of a core", "`bare_chafa_title`", 0, 2.9});
    bench::print_figure({what + "wake-ups of all threads", title.wakeups_per_s, bare.wakeups_per_s,
                         "a second", "`bare_chafa_title`", 0, 0});
    return 0;
  }
  std::printf("the title in the terminal (TERM=%s), %d s a run, all threads, median of %d:\n",
              term.c_str(), title_start_s + seconds, rounds);
  print("  lumivent", title);
  print("  bare chafa", bare);
}
