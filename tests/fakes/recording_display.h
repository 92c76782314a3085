#pragma once

#include <vector>

#include "console/graphics/display_memory.h"
#include "console/graphics/graphics_ports.h"
#include "tests/fakes/fake_clock.h"

namespace test {

struct Snapshot {
  long long at_ms;  // the clock's elapsed_ms
  console::DisplayMemory memory;
};

// Keeps every picture the graphics mode showed, with the moment it came.
class RecordingDisplay : public console::GraphicsDisplayPort {
 public:
  explicit RecordingDisplay(const FakeClock& clock) : clock_(clock) {}
  void clear_text_screen() override { ++text_clears; }
  void present(const console::DisplayMemory& memory, const console::GraphicsPalette&) override {
    snapshots.push_back({clock_.elapsed_ms(), memory});
  }
  // The last picture shown at or before `elapsed_ms`.
  const console::DisplayMemory* shown_at(long long elapsed_ms) const;

  int text_clears = 0;
  std::vector<Snapshot> snapshots;

 private:
  const FakeClock& clock_;
};

}  // namespace test
