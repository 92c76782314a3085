// The title in the terminal on a pseudo-terminal of 80 x 25, run by hand:
//   terminal_title_bench [ROUNDS [SECONDS [TERM]]]
// Starts lumivent from its own folder (so its PHEART.PIC is shown) with
// VELTRACOR_TITLE=terminal, reads all it sends, and ends it after the
// picture's first seconds and SECONDS more. Prints the processor time and
// the wake-ups (voluntary and forced context switches) of all its threads,
// those that ended too, as the kernel counts them for the whole process at
// its end, per second of the run; and the bytes sent. Medians of ROUNDS.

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

// Reads what the title sends until `seconds` have passed; the bytes read.
long drain_for(int fd, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  long bytes = 0;
  char buffer[65536];
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    bytes += got;
  }
  return bytes;
}

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

Figures run_once(const std::string& lumivent, const std::string& term, int seconds) {
  const Child child = start_title(lumivent, term);
  const auto started = Clock::now();
  const long bytes = drain_for(child.pty_fd, title_start_s + seconds);
  kill(child.pid, SIGTERM);
  drain_for(child.pty_fd, 0.2);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  close(child.pty_fd);
  const double cpu = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  return {100.0 * cpu / wall, static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw) / wall,
          static_cast<double>(bytes)};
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

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::string term = argc > 3 ? argv[3] : "xterm-256color";
  std::vector<Figures> runs;
  for (int round = 1; round <= rounds; ++round) {
    runs.push_back(run_once(VELTRACOR_LUMIVENT_PATH, term, seconds));
    char name[32];
    std::snprintf(name, sizeof name, "round %d", round);
    print(name, runs.back());
  }
  std::printf("the title in the terminal (TERM=%s), %d s a run, all threads, median of %d:\n",
              term.c_str(), title_start_s + seconds, rounds);
  print("  lumivent", {median_of(runs, &Figures::cpu_percent),
                       median_of(runs, &Figures::wakeups_per_s), median_of(runs, &Figures::bytes)});
}
