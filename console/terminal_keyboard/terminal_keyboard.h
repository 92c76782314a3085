#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "console/keyboard/key_decoder.h"
#include "console/ports.h"
#include "console/terminal_keyboard/signal_relay.h"

namespace console::terminal {

// Reads key bytes from the terminal, blocking in poll() beside the signal
// pipe, so that a resize or a return from a stop calls `redraw` (the whole
// screen again) and a terminating signal ends the wait. The
// one keyboard of both programs: gradora reads it in its key waits, the
// title program in a thread of its own.
class TerminalKeyboard final : public KeyboardPort {
 public:
  using Clock = std::chrono::steady_clock;

  TerminalKeyboard(int input_fd, SignalRelay& signals, int escape_delay_ms,
                   std::function<void()> redraw);

  void wait_for_keys(std::deque<Key>& keys, int timeout_ms) override;
  void drop_pending() override { decoder_.drop_pending(); }
  // Reads, without waiting, the bytes of one key and no more, so that what
  // is typed after it stays in the terminal for the next program. An Esc
  // that may begin a sequence is a key on a later call, once the escape
  // delay has passed.
  void take_key(std::deque<Key>& keys);
  // From another thread: the wait in progress returns, and so does every
  // later one, at once.
  void stop_waiting();

 private:
  void handle_signals();
  int poll_timeout_ms(const std::optional<Clock::time_point>& deadline) const;
  bool wait_for_input(int timeout_ms);
  void read_input(std::deque<Key>& keys, std::size_t most_bytes = 256);
  void settle_escape(std::deque<Key>& keys);
  [[noreturn]] void hang_up() const;

  int input_fd_;
  SignalRelay& signals_;
  std::chrono::milliseconds escape_delay_;
  std::function<void()> redraw_;
  KeyDecoder decoder_;
  Clock::time_point last_byte_time_{};
  std::atomic<bool> stop_requested_{false};
};

// The escape delay in milliseconds: ESCDELAY when the user set a sensible
// one, else 25, or 100 `over_a_network`, which may deliver the rest of a
// key's sequence tens of milliseconds after its Esc.
int escape_delay_ms_from(const char* escdelay_setting, bool over_a_network = false);
// From ESCDELAY, and SSH_CONNECTION or SSH_TTY for a network.
int escape_delay_ms_from_environment();

}  // namespace console::terminal
