#pragma once

#include <cstddef>
#include <functional>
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
  explicit RecordingDisplay(FakeClock& clock) : clock_(clock) {}
  void clear_text_screen() override { ++text_clears; }
  // The picture counts as seen when present returns, after its cost.
  void present(const console::DisplayMemory& memory, const console::GraphicsPalette&,
               const console::GraphicsText&) override {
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

}  // namespace test
