#pragma once

#include <termios.h>

#include <csignal>

namespace console::terminal {

// The modes a terminal had when the program found it, owned in one place
// and given back on every way out: give_back(), the destructor, and the
// handlers of signals and of a lost display (give_back_from_handler()).
class TerminalModes {
 public:
  // How the unbuffered modes take the CR that Enter sends. A program that
  // leaves keys typed ahead to the next one (the title) has the terminal
  // take it as the line mode that follows will (a line end, with ICRNL).
  enum class Enter { as_typed, line_end };

  // Throws std::runtime_error when `terminal_fd` is not a terminal.
  explicit TerminalModes(int terminal_fd, Enter enter = Enter::as_typed);
  ~TerminalModes() { give_back(); }
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  int terminal_fd() const { return terminal_fd_; }

  // Keys one by one, unechoed, Ctrl-C still a signal; what was typed
  // ahead stays. Async-signal-safe, for taking the terminal
  // again after a stop.
  void use_unbuffered_input() const noexcept;
  // Once the output written so far has gone out.
  void give_back() const;
  // At once, with async-signal-safe calls only.
  void give_back_from_handler() const noexcept;
  // Whether the unbuffered modes are in force (set by this program).
  bool taken() const noexcept { return taken_ != 0; }

 private:
  int terminal_fd_;
  termios found_{};
  termios unbuffered_{};
  mutable volatile std::sig_atomic_t taken_ = 0;
};

}  // namespace console::terminal
