#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/graphics/display_memory.h"
#include "console/graphics/graphics_console.h"
#include "console/graphics/graphics_ports.h"
#include "console/ports.h"

namespace lumivent_test {

// A clock that moves only when the program sleeps.
class FakeClock : public console::ClockPort {
 public:
  explicit FakeClock(long long ms_since_midnight = 10 * 3600 * 1000LL)
      : now_ms_(ms_since_midnight) {}
  console::LocalTime now() override;
  void advance_ms(long long ms) { now_ms_ += ms; }
  long long reading_cost_ms = 0;  // how far the clock moves on at each reading
  long long now_ms() const { return now_ms_; }
  // Milliseconds since the clock was made, across midnight.
  long long elapsed_ms() const { return now_ms_ - start_ms_; }
  long long start_ms() const { return start_ms_; }

 private:
  long long now_ms_;
  long long start_ms_ = now_ms_;
};

// Keys typed at given moments, counted from the clock's start; a wait with
// a timeout lets the clock run on to the timeout or the next key.
class ScheduledKeyboard : public console::KeyWaitPort {
 public:
  explicit ScheduledKeyboard(FakeClock& clock) : clock_(clock) {}
  void type_at(long long elapsed_ms, console::Key key) { scheduled_.push_back({elapsed_ms, key}); }
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override;
  std::vector<int> timeouts_ms;  // of every wait, in order
  long long look_cost_ms = 0;    // how long a look without waiting takes

 private:
  struct Typed {
    long long at_ms;
    console::Key key;
  };
  bool deliver(std::deque<console::Key>& keys);

  FakeClock& clock_;
  std::deque<Typed> scheduled_;
};

struct Snapshot {
  long long at_ms;
  console::DisplayMemory memory;
};

class RecordingDisplay : public console::GraphicsDisplayPort {
 public:
  explicit RecordingDisplay(FakeClock& clock) : clock_(clock) {}
  void clear_text_screen() override { ++text_clears; }
  // The picture counts as seen when present returns, after its cost.
  void present(const console::DisplayMemory& memory, const console::GraphicsPalette&) override {
    if (present_cost_ms) {
      clock_.advance_ms(present_cost_ms(snapshots.size()));
    }
    snapshots.push_back({clock_.elapsed_ms(), memory});
  }
  // The last picture shown at or before `elapsed_ms`.
  const console::DisplayMemory* shown_at(long long elapsed_ms) const;

  int text_clears = 0;
  std::vector<Snapshot> snapshots;
  // How long showing the picture of this number (0 the first) takes.
  std::function<long long(std::size_t)> present_cost_ms;

 private:
  FakeClock& clock_;
};

struct QueuedTone {
  long long at_ms;
  int tone_hz;
  double duration_ticks;
};

class RecordingTones : public console::TonePort {
 public:
  explicit RecordingTones(FakeClock& clock) : clock_(clock) {}
  void queue_tone(int tone_hz, double duration_ticks) override {
    tones.push_back({clock_.elapsed_ms(), tone_hz, duration_ticks});
  }
  // When each 37 Hz thump that opens a beat was queued.
  std::vector<long long> beat_starts_ms() const;
  std::vector<QueuedTone> tones;

 private:
  FakeClock& clock_;
};

// Where the fake says it looked for a program it was told is missing.
inline const std::string fake_program_folders = "/fake/current or /fake/installed";

// exec never returns; the fake leaves the run with this instead.
struct Replaced {
  std::string program_name;
};

class RecordingPrograms : public console::ProgramRunnerPort {
 public:
  explicit RecordingPrograms(FakeClock& clock) : clock_(clock) {}
  void replace_with(const std::string& name) override;
  int fail_with = 0;  // a platform number, or 0 to "start" the program
  std::optional<long long> started_at_ms;
  std::string started;

 private:
  FakeClock& clock_;
};

class FakeImageFiles : public console::ImageFilePort {
 public:
  std::string read_start(const std::string& name, std::size_t max_bytes) override;
  std::map<std::string, std::string> files;
  int fail_with = 0;
  int reads = 0;
  std::function<void()> on_read;
};

// Everything the title program needs, wired to one fake clock.
struct TitleRig {
  FakeClock clock;
  ScheduledKeyboard keyboard{clock};
  RecordingDisplay display{clock};
  RecordingTones tones{clock};
  RecordingPrograms programs{clock};
  FakeImageFiles images;
  console::GraphicsConsole console{{display, tones, clock, keyboard, programs, images}};
};

// The text of a run of cells, read back by matching each cell with the font.
std::string text_at(const console::DisplayMemory& memory, int row, int column, int length);

}  // namespace lumivent_test
