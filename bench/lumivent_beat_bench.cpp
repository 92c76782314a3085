// The title's beat against the wall clock, run by hand with a display:
//   cd build/release/lumivent && xvfb-run -a ../bench/lumivent_beat_bench
// Runs the real title (SDL window, tones, host clock) for 50 beats, types
// Enter, and prints the mean beat period, the drift, the CPU used and the
// time from Enter to the hand-off.

#include <sys/resource.h>

#include <fstream>
#include <string>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "console/graphics/graphics_console.h"
#include "console/host/folder_image_files.h"
#include "console/host/host_clock.h"
#include "console/sdl/sdl_keyboard.h"
#include "console/sdl/sdl_session.h"
#include "console/sdl/sdl_tone_player.h"
#include "console/sdl/sdl_window.h"
#include "lumivent/title_program.h"

namespace {

using Clock = std::chrono::steady_clock;

// clang-format off
constexpr int    measured_beats = 50;
// Fifty beats at this length come to 30 s, the span the drift figure is held against.
constexpr double nominal_beat_s = 0.6;
// clang-format on

double seconds_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// User and system time of the whole process, the threads of the sound and window libraries
// included. It is a running total, so only the difference of two calls says anything about a
// stretch of the run.
double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A "Name:   value kB" line of /proc/self/status, as a number.
long status_figure(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a name from matching a longer one that begins the same way. stol then skips
    // the blanks before the figure and stops at the " kB" after it.
    if (line.starts_with(name + ":")) {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  // A missing line gives -1, which goes into the report as it is.
  return -1;
}

// Notes when each beat's opening thump is queued.
class TimedTones : public console::TonePort {
 public:
  explicit TimedTones(console::TonePort& tones) : tones_(tones) {}
  void queue_tone(int tone_hz, double duration_ticks) override {
    // Pitch and length together pick out the thump, so a beat's other tones leave no entry. The
    // time is taken before the tone is passed on, which keeps the player's own work out of it.
    if (tone_hz == 37 && duration_ticks > 0.3) {
      beat_starts.push_back(Clock::now());
    }
    tones_.queue_tone(tone_hz, duration_ticks);
  }
  std::vector<Clock::time_point> beat_starts;

 private:
  console::TonePort& tones_;
};

// Types Enter as the beat after the measured ones starts,
// and notes when the program reads it.
class EnterAfterBeats : public console::KeyWaitPort {
 public:
  EnterAfterBeats(console::KeyWaitPort& keys, TimedTones& tones) : keys_(keys), tones_(tones) {}
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override {
    // The LL makes the product a long long, so a long timeout can't overflow an int. Both kinds of
    // wait then share the one place that types Enter and counts sleeps.
    wait_for_keys_us(keys, timeout_ms * 1000LL);
  }
  void wait_for_keys_us(std::deque<console::Key>& keys, long long timeout_us) override {
    // Fifty periods need 51 starts, so Enter is held back until the 51st thump is queued. It goes
    // in on a real wait, never on a poll, and typed_at keeps it from being typed twice. The early
    // return leaves this wait out of the sleep figures.
    if (!typed_at && tones_.beat_starts.size() > measured_beats && timeout_us > 0) {
      keys.push_back(console::ordinary_key(console::key::enter));
      typed_at = Clock::now();
      return;
    }
    // A look without waiting is poll_key: the first after Enter reads it.
    if (typed_at && !read_at && timeout_us == 0) {
      read_at = Clock::now();
    }
    const Clock::time_point start = Clock::now();
    keys_.wait_for_keys_us(keys, timeout_us);
    if (timeout_us > 0) {
      // Signed: a wait of 10 ms that takes 10.2 adds 0.2 ms, while one cut short by a key takes
      // away from the sum.
      overshoot_s += seconds_between(start, Clock::now()) - timeout_us / 1e6;
      slept_s += seconds_between(start, Clock::now());
      ++sleeps;
    }
  }
  double overshoot_s = 0;
  double slept_s = 0;
  int sleeps = 0;
  std::optional<Clock::time_point> typed_at;
  std::optional<Clock::time_point> read_at;

 private:
  console::KeyWaitPort& keys_;
  TimedTones& tones_;
};

// Adds up the time spent showing pictures.
class TimedDisplay : public console::GraphicsDisplayPort {
 public:
  explicit TimedDisplay(console::GraphicsDisplayPort& display) : display_(display) {}
  void clear_text_screen() override { display_.clear_text_screen(); }
  void present(const console::DisplayMemory& memory, const console::GraphicsPalette& palette,
               const console::GraphicsText& text) override {
    const Clock::time_point start = Clock::now();
    display_.present(memory, palette, text);
    present_s += seconds_between(start, Clock::now());
    ++presents;
  }
  double present_s = 0;
  int presents = 0;

 private:
  console::GraphicsDisplayPort& display_;
};

// Carries nothing; it only unwinds the stack from the hand-off back to main.
struct HandedOff {};

class TimedPrograms : public console::ProgramRunnerPort {
 public:
  // The time is noted before the throw, which ends the title's run in place of starting the next
  // program, so that main can go on to report.
  void replace_with(const std::string&) override {
    started_at = Clock::now();
    throw HandedOff{};
  }
  std::optional<Clock::time_point> started_at;
};

struct Footprint {
  long resident_kb = 0;
  long threads = 0;
};

// Needs at least measured_beats + 1 beat starts, since t[measured_beats] closes the last period.
void report(const TimedTones& tones, const EnterAfterBeats& keyboard, const TimedPrograms& programs,
            const TimedDisplay& display, double cpu_share, double run_s,
            const Footprint& footprint) {
  const auto& t = tones.beat_starts;
  const double span_s = seconds_between(t[0], t[measured_beats]);
  // A span of 30.05 s gives a mean of 0.601 s: 1 ms off per beat, and 50 ms of drift by beat 50.
  const double mean_s = span_s / measured_beats;
  double worst_deviation_s = 0;
  // Each beat is held against an even grid drawn from the first start to the last, so steady drift
  // doesn't count here, only unevenness. With a mean of 0.601 s, beat 10 belongs at 6.010 s; at
  // 6.013 s it is 3 ms off.
  for (int i = 0; i <= measured_beats; ++i) {
    worst_deviation_s =
        std::max(worst_deviation_s,
                 std::abs(seconds_between(t[0], t[static_cast<std::size_t>(i)]) - i * mean_s));
  }
  std::printf("beats measured                 %d\n", measured_beats);
  std::printf("mean beat period - 0.6 s       %.3f ms   (goal within 0.1 ms)\n",
              (mean_s - nominal_beat_s) * 1000);
  // The 50 is written out here and in the label, so both must change along with measured_beats.
  std::printf("beat 50 against 50 x 0.6 s     %.3f ms   (goal within 2 ms)\n",
              (span_s - 50 * nominal_beat_s) * 1000);
  std::printf("worst beat off i x mean        %.3f ms   (goal <= 5 ms)\n",
              worst_deviation_s * 1000);
  std::printf("sleeps                         %d, %.3f ms longer than asked on average\n",
              keyboard.sleeps, keyboard.overshoot_s * 1000 / std::max(1, keyboard.sleeps));
  // Wall time left once timed waits and showing are taken off, so it also holds time spent blocked
  // elsewhere.
  std::printf("awake, not showing, per beat    %.3f ms\n",
              (run_s - keyboard.slept_s - display.present_s) * 1000 / (t.size() + 1));
  std::printf("pictures shown                 %d, %.2f ms each\n", display.presents,
              display.present_s * 1000 / std::max(1, display.presents));
  std::printf("CPU while the title runs       %.2f %% of a core   (goal <= 2 %%)\n",
              cpu_share * 100);
  std::printf("resident memory (VmHWM)        %.1f MB   (goal <= 30 MB)\n",
              footprint.resident_kb / 1024.0);
  std::printf("threads                        %ld\n", footprint.threads);
  // Any of the three may be unset, for instance when the title returns without a hand-off; both
  // lines are then left out.
  if (keyboard.typed_at && keyboard.read_at && programs.started_at) {
    std::printf("Enter typed to ECG started     %.1f ms   (typed as a beat starts)\n",
                seconds_between(*keyboard.typed_at, *programs.started_at) * 1000);
    std::printf("Enter read to ECG started      %.1f ms   (goal <= one beat + 0.5 s + 50 ms)\n",
                seconds_between(*keyboard.read_at, *programs.started_at) * 1000);
  }
}

}  // namespace

int main() {
  try {
    // Later objects hold references to earlier ones, so this order also sets a sound order of
    // destruction, the session going last.
    console::sdl::SdlSession session;
    console::sdl::SdlWindow window;
    console::sdl::SdlKeyboard window_keys(window, session.terminal_event_type(), nullptr);
    console::sdl::SdlTonePlayer player(std::cerr);
    TimedTones tones(player);
    EnterAfterBeats keyboard(window_keys, tones);
    console::HostClock clock;
    TimedPrograms programs;
    console::FolderImageFiles images;
    TimedDisplay display(window);
    // The console gets the timing wrappers in place of the real ports, so the title's tones, waits
    // and pictures pass through them on the way to SDL.
    console::GraphicsConsole console({display, tones, clock, keyboard, programs, images});
    std::ostringstream errors;
    // Both clocks start after the window and sound are open, so opening them isn't counted, while
    // building the title program is.
    const Clock::time_point start = Clock::now();
    const double cpu_start = cpu_seconds();
    try {
      lumivent::TitleProgram(console, errors).run();
    } catch (const HandedOff&) {
    }
    const double run_s = seconds_between(start, Clock::now());
    // 0.6 s of CPU over a 30 s run is 0.02, printed as 2 %. Threads add up, so the share can pass
    // 1.
    const double cpu_share = (cpu_seconds() - cpu_start) / run_s;
    // The peak, since the window and the sound are still open.
    const Footprint footprint{status_figure("VmHWM"), status_figure("Threads")};
    report(tones, keyboard, programs, display, cpu_share, run_s, footprint);
    return 0;
  } catch (const console::sdl::NoDisplay& e) {
    std::cerr << "lumivent_beat_bench: " << e.what() << "; run it under xvfb-run\n";
    return 1;
  }
}
