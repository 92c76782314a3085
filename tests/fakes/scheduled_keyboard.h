#pragma once

#include <deque>
#include <vector>

#include "console/graphics/graphics_ports.h"
#include "tests/fakes/fake_clock.h"

namespace test {

// Keys typed at given moments, counted as the clock's elapsed_ms; a wait
// with a timeout lets the clock run on to the timeout or the next key.
class ScheduledKeyboard : public console::KeyWaitPort {
 public:
  explicit ScheduledKeyboard(FakeClock& clock) : clock_(clock) {}
  void type_at(long long elapsed_ms, console::Key key) { scheduled_.push_back({elapsed_ms, key}); }
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override;
  // Keys the device holds until they are taken, as a terminal does.
  void keep(console::Key key) { kept.push_back(std::move(key)); }
  void take_kept_key(std::deque<console::Key>& keys) override {
    if (!kept.empty()) {
      keys.push_back(kept.front());
      kept.pop_front();
    }
  }
  std::deque<console::Key> kept;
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

}  // namespace test
