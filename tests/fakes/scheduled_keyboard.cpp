/*
 * Hands over scheduled keys once the shared clock reaches their moment, and moves that clock on
 * itself when a wait finds none due.
 */
#include "tests/fakes/scheduled_keyboard.h"

#include <algorithm>
#include <stdexcept>

namespace test {

bool ScheduledKeyboard::deliver(std::deque<console::Key>& keys) {
  bool delivered = false;
  while (!scheduled_.empty() && scheduled_.front().at_ms <= clock_.elapsed_ms()) {
    keys.push_back(scheduled_.front().key);
    scheduled_.pop_front();
    delivered = true;
  }
  return delivered;
}

void ScheduledKeyboard::wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) {
  timeouts_ms.push_back(timeout_ms);
  // A program that never stops would hang the test; this ends it instead.
  if (timeouts_ms.size() > 20000) {
    throw std::runtime_error("the program kept waiting");
  }
  // Keys may be scheduled in any order, but deliver looks only at the front. The stable sort keeps
  // keys of the same moment in the order they were added.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const Typed& a, const Typed& b) { return a.at_ms < b.at_ms; });
  // The cost comes before the delivery: at 100 ms with a cost of 5, a key due at 103 is found by
  // this look.
  if (timeout_ms <= 0) {
    clock_.advance_ms(look_cost_ms);
  }
  if (deliver(keys) || timeout_ms <= 0) {
    return;
  }
  // From 100 ms with a timeout of 50, a key due at 120 ends the wait at 120; one due at 200 lets
  // it run out at 150 with no key.
  long long wake_ms = clock_.elapsed_ms() + timeout_ms;
  if (!scheduled_.empty()) {
    wake_ms = std::min(wake_ms, scheduled_.front().at_ms);
  }
  clock_.advance_ms(wake_ms - clock_.elapsed_ms());
  deliver(keys);
}

}  // namespace test
