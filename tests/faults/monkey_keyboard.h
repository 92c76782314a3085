#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>

#include "console/ports.h"
#include "tests/fakes/fake_clock.h"

namespace faults {

// Thrown from a key wait once the monkey has played all its keys.
struct MonkeyDone {};

// A keyboard pressed at random: ordinary, control and extended keys, now
// and then a whole I.D. or a menu choice, with the clock jumping ahead
// between keys so that idle waits run out too.
class MonkeyKeyboard : public console::KeyboardPort {
 public:
  MonkeyKeyboard(test::FakeClock& clock, std::uint32_t seed, long long keys)
      : clock_(clock), random_(seed), keys_left_(keys) {}

  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override;

  // Called at every wait (not at the looks that do not wait), with the key
  // handed over at the wait before, if one was, and the wait's timeout.
  std::function<void(const std::optional<console::Key>& previous, int timeout_ms)> before_each_wait;

  long long keys_played = 0;
  long long clock_jumps = 0;

 private:
  console::Key random_key();
  void queue_word();
  unsigned pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

  test::FakeClock& clock_;
  std::mt19937 random_;
  long long keys_left_;
  std::deque<console::Key> word_;  // keys of a whole entry, played in a row
  std::optional<console::Key> previous_;
};

}  // namespace faults
