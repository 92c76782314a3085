#pragma once

#include <optional>

#include "console/graphics/elapsed_seconds.h"
#include "console/graphics/graphics_console.h"

namespace lumivent {

// The heart's rhythm. Each wait of a beat ends at a fixed time after the
// beat's start, and each beat starts where the one before was planned to
// end, so the drawing between the waits takes nothing from the pace: 100
// beats a minute over any length. Elapsed time is counted, so midnight does
// not disturb it.
class BeatClock {
 public:
  explicit BeatClock(console::GraphicsConsole& console) : console_(console) {}

  // Starts a beat: the first one now, every later one where the last wait
  // ended as planned. When that lies further back than the shortest wait
  // can make up (the machine stalled or slept), the rhythm starts afresh
  // from now instead of racing to catch up.
  void start_beat();
  // Shows the screen, then sleeps until `offset_s` after the beat's start.
  void wait_until(double offset_s);

 private:
  static constexpr double catch_up_limit_s = 0.2;

  void read_clock();

  console::GraphicsConsole& console_;
  std::optional<console::ElapsedSeconds> elapsed_;  // since the first beat
  double beat_start_s_ = 0;
  double planned_end_s_ = 0;
};

}  // namespace lumivent
