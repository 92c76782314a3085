#pragma once

#include <vector>

#include "console/graphics/graphics_ports.h"
#include "tests/fakes/fake_clock.h"

namespace test {

struct QueuedTone {
  long long at_ms;  // the clock's elapsed_ms
  int tone_hz;
  double duration_ticks;
};

// A speaker that plays nothing and notes each tone with the moment it was
// queued.
class RecordingTones : public console::TonePort {
 public:
  explicit RecordingTones(const FakeClock& clock) : clock_(clock) {}
  void queue_tone(int tone_hz, double duration_ticks) override {
    tones.push_back({clock_.elapsed_ms(), tone_hz, duration_ticks});
  }
  // When each 37 Hz thump that opens a beat was queued.
  std::vector<long long> beat_starts_ms() const;
  std::vector<QueuedTone> tones;

 private:
  const FakeClock& clock_;
};

}  // namespace test
