// The title's cost beside the least SDL program that shows it, run by hand
// with a display:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/title_lightness_bench [ROUNDS
//   [SECONDS]]
// Starts lumivent (from its own folder, so its PHEART.PIC is shown) and
// bare_sdl_title side by side, lets the title reach its beating screen,
// then reads both from /proc over the same stretch: processor time,
// resident and anonymous memory, and how often the main thread woke.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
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
  long wakeups = 0;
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

Sample sample(pid_t pid) {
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
  const std::string main_thread = proc + "/task/" + std::to_string(pid) + "/status";
  return {utime + stime, field_of(proc + "/status", "VmRSS"), field_of(proc + "/status", "RssAnon"),
          field_of(main_thread, "voluntary_ctxt_switches") +
              field_of(main_thread, "nonvoluntary_ctxt_switches")};
}

Figures between(const Sample& a, const Sample& b, int seconds) {
  const double ticks_per_s = static_cast<double>(sysconf(_SC_CLK_TCK));
  return {100.0 * (b.cpu_ticks - a.cpu_ticks) / ticks_per_s / seconds, b.rss_kb, b.anon_kb,
          10.0 * static_cast<double>(b.wakeups - a.wakeups) / seconds};
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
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
      "%-15s %7.2f %% of a core  %6.1f MB resident  %5.1f MB anonymous  %5.0f wake-ups / 10 s\n",
      name, f.cpu_percent, f.rss_kb / 1024.0, f.anon_kb / 1024.0, f.wakeups_per_10_s);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const std::string title_folder = std::string(VELTRACOR_LUMIVENT_PATH)
                                       .substr(0, std::string(VELTRACOR_LUMIVENT_PATH).rfind('/'));
  std::vector<Figures> title;
  std::vector<Figures> bare;
  for (int round = 1; round <= rounds; ++round) {
    const pid_t title_pid = start(VELTRACOR_LUMIVENT_PATH, title_folder);
    const pid_t bare_pid = start(VELTRACOR_BARE_PATH, title_folder);
    sleep(title_start_s);
    const Sample title_start = sample(title_pid);
    const Sample bare_start = sample(bare_pid);
    sleep(static_cast<unsigned>(seconds));
    title.push_back(between(title_start, sample(title_pid), seconds));
    bare.push_back(between(bare_start, sample(bare_pid), seconds));
    stop(title_pid);
    stop(bare_pid);
    std::printf("round %d of %d, %d s:\n", round, rounds, seconds);
    print("  lumivent", title.back());
    print("  bare SDL", bare.back());
  }
  std::printf("median of %d rounds:\n", rounds);
  const Figures t = median(title);
  const Figures b = median(bare);
  print("  lumivent", t);
  print("  bare SDL", b);
  std::printf("  lumivent / bare: %.2f x the processor time, %.2f x the resident memory\n",
              b.cpu_percent > 0 ? t.cpu_percent / b.cpu_percent : 0.0,
              b.rss_kb > 0 ? static_cast<double>(t.rss_kb) / b.rss_kb : 0.0);
}
