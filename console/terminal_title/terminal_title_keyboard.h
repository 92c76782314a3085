#pragma once

#include <deque>
#include <functional>

#include "console/graphics/graphics_ports.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"

namespace console::terminal_title {

// The title's keyboard when it runs in the terminal: it sleeps beside the
// signal pipe only, so the keys stay in the terminal until the title takes
// one, and what it never takes is ECG's. A terminating signal throws
// ProgramInterrupted; a resize calls `on_resize`.
class TerminalTitleKeyboard : public KeyWaitPort {
 public:
  TerminalTitleKeyboard(terminal::SignalRelay& signals, terminal::TerminalKeyboard& keys,
                        std::function<void()> on_resize)
      : signals_(signals), keys_(keys), on_resize_(std::move(on_resize)) {}

  void wait_for_keys(std::deque<Key>& keys, int timeout_ms) override {
    wait_for_keys_us(keys, timeout_ms * 1000LL);
  }
  void wait_for_keys_us(std::deque<Key>& keys, long long timeout_us) override;
  void take_kept_key(std::deque<Key>& keys) override { keys_.take_key(keys); }

 private:
  void handle_signals();

  terminal::SignalRelay& signals_;
  terminal::TerminalKeyboard& keys_;
  std::function<void()> on_resize_;
};

}  // namespace console::terminal_title
