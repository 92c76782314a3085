/*
 * Turns the bytes typed at the terminal into keys, waiting in poll() on the input and the signal
 * pipe together. wait_for_keys() goes round signals, poll, read and the settling of an unfinished
 * escape sequence until a key is added, the deadline passes or a stop is asked for; take_key()
 * uses the same steps without waiting. Both share the decoder, which may hold a half-read sequence
 * between calls, and the time of the last byte, from which the escape delay counts.
 */
#include "console/terminal_keyboard/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/program_end.h"

namespace console::terminal {
namespace {

using std::chrono::milliseconds;

constexpr int default_escape_delay_ms = 25;
constexpr int network_escape_delay_ms = 100;
// A longer setting is refused, not cut down: 10000 is taken, 10001 gives the default.
constexpr int longest_escape_delay_ms = 10'000;

// Rounds up, so a wait never ends a little early and spins on a zero timeout.
int whole_ms_until(TerminalKeyboard::Clock::time_point when) {
  const auto left = std::chrono::ceil<milliseconds>(when - TerminalKeyboard::Clock::now());
  // A moment already past gives 0, since a negative timeout would make poll() wait without end.
  return static_cast<int>(std::max<milliseconds::rep>(0, left.count()));
}

}  // namespace

int escape_delay_ms_from(const char* escdelay_setting, bool over_a_network) {
  const int default_delay_ms = over_a_network ? network_escape_delay_ms : default_escape_delay_ms;
  if (escdelay_setting == nullptr) {
    return default_delay_ms;
  }
  const std::string_view text(escdelay_setting);
  int delay_ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), delay_ms);
  // The number must be the whole text: "50" gives 50 and "0" gives 0, but "50ms", " 50" and an
  // empty setting fall back to the default.
  const bool whole_text = error == std::errc{} && end == text.data() + text.size();
  if (!whole_text || delay_ms < 0 || delay_ms > longest_escape_delay_ms) {
    return default_delay_ms;
  }
  return delay_ms;
}

int escape_delay_ms_from_environment() {
  const bool over_ssh =
      std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
  return escape_delay_ms_from(std::getenv("ESCDELAY"), over_ssh);
}

TerminalKeyboard::TerminalKeyboard(int input_fd, SignalRelay& signals, int escape_delay_ms,
                                   std::function<void()> redraw)
    : input_fd_(input_fd),
      signals_(signals),
      escape_delay_(escape_delay_ms),
      redraw_(std::move(redraw)) {}

void TerminalKeyboard::wait_for_keys(std::deque<Key>& keys, int timeout_ms) {
  // The queue may hold keys already; the wait ends when it grows beyond this count.
  const std::size_t keys_before = keys.size();
  std::optional<Clock::time_point> deadline;
  if (timeout_ms >= 0) {
    deadline = Clock::now() + milliseconds(timeout_ms);
  }
  for (;;) {
    handle_signals();
    if (stop_requested_) {
      return;
    }
    const bool readable = wait_for_input(poll_timeout_ms(deadline));
    // Looked at again because a signal may be what ended the poll, and it is acted on before any
    // typed bytes are read.
    handle_signals();
    if (stop_requested_) {
      return;
    }
    if (readable) {
      read_input(keys);
    }
    // Also needed when nothing was readable: the poll may have been cut short just so that a
    // pending Esc can become a key here.
    settle_escape(keys);
    if (keys.size() > keys_before || (deadline && Clock::now() >= *deadline)) {
      return;
    }
  }
}

void TerminalKeyboard::take_key(std::deque<Key>& keys) {
  const std::size_t keys_before = keys.size();
  handle_signals();
  settle_escape(keys);
  while (keys.size() == keys_before && wait_for_input(0)) {
    // One byte at a time, as a larger read could swallow the start of the next key.
    read_input(keys, 1);
  }
}

void TerminalKeyboard::stop_waiting() {
  // Set before the wake, so that the wait finds the flag when the pipe rouses it.
  stop_requested_ = true;
  signals_.wake();
}

void TerminalKeyboard::handle_signals() { signals_.act_on_signals(redraw_); }

// The caller's deadline, cut short while an escape sequence waits for the
// line to go quiet.
int TerminalKeyboard::poll_timeout_ms(const std::optional<Clock::time_point>& deadline) const {
  int timeout_ms = deadline ? whole_ms_until(*deadline) : -1;
  if (decoder_.pending()) {
    const int escape_ms = whole_ms_until(last_byte_time_ + escape_delay_);
    // With 500 ms left, a delay of 25 ms and the last byte 10 ms ago, this gives 15. No deadline
    // is -1, which min() would wrongly prefer, hence the test.
    timeout_ms = timeout_ms < 0 ? escape_ms : std::min(timeout_ms, escape_ms);
  }
  return timeout_ms;
}

bool TerminalKeyboard::wait_for_input(int timeout_ms) {
  pollfd fds[] = {{input_fd_, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  if (ready < 0) {
    return false;  // EINTR: the signal pipe tells why
  }
  // Input comes before a hang-up, so bytes that arrived before the line closed are still read.
  if ((fds[0].revents & POLLIN) != 0) {
    return true;
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    hang_up();
  }
  return false;
}

void TerminalKeyboard::read_input(std::deque<Key>& keys, std::size_t most_bytes) {
  unsigned char bytes[256];
  const ssize_t count = read(input_fd_, bytes, std::min(most_bytes, sizeof bytes));
  // A count of 0 is the end of the input and counts as a hang-up. After EINTR or EAGAIN the count
  // is -1, so the loop below does nothing and the escape delay is not restarted.
  if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
    hang_up();
  }
  for (ssize_t i = 0; i < count; ++i) {
    decoder_.add(bytes[i], keys);
  }
  if (count > 0) {
    last_byte_time_ = Clock::now();
  }
}

void TerminalKeyboard::settle_escape(std::deque<Key>& keys) {
  if (decoder_.pending() && Clock::now() >= last_byte_time_ + escape_delay_) {
    decoder_.timeout(keys);
  }
}

// The terminal is gone: the program ends as if it had been hung up on.
void TerminalKeyboard::hang_up() const { throw ProgramInterrupted{SIGHUP}; }

}  // namespace console::terminal
