/*
 * Sleeps out a timeout while still answering signals. The key queue is left untouched, so a wait
 * ends only at its deadline or by an exception out of the signal handling.
 */
#include "console/terminal_title/terminal_title_keyboard.h"

#include <poll.h>

#include <chrono>


namespace console::terminal_title {

void TerminalTitleKeyboard::wait_for_keys_us(std::deque<Key>&, long long timeout_us) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::microseconds(timeout_us);
  for (;;) {
    // Comes before the deadline test, so even a zero timeout acts once on pending signals.
    handle_signals();
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - clock::now());
    if (left.count() <= 0) {
      return;
    }
    // Whole seconds and the remainder: 1,500,000 us left gives 1 s and 500,000,000 ns.
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    pollfd wake{signals_.wake_fd(), POLLIN, 0};
    // The result is not needed: a wake-up, a timeout and an interruption all lead back to the top,
    // where the time left is worked out again.
    ppoll(&wake, 1, &timeout, nullptr);
  }
}

void TerminalTitleKeyboard::handle_signals() { signals_.act_on_signals(on_resize_); }

}  // namespace console::terminal_title
