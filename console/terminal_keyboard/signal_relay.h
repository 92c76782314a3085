#pragma once

#include <csignal>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "console/terminal_keyboard/terminal_modes.h"

namespace console::terminal {

// Turns the signals that concern the terminal into something the key wait
// can see: a flag and a byte on a pipe it polls. A crash gives the
// terminal modes back from inside the handler, where only write() and
// tcsetattr() are safe, and then dies by the same signal. Ctrl-Z (SIGTSTP)
// gives them back the same way and stops the process; continued in front
// again (SIGCONT), it takes them again and asks for the whole screen to be
// drawn afresh. One at a time.
class SignalRelay {
 public:
  // `modes` go back on a crash, and the reset text is written to their
  // terminal; they outlive the relay.
  explicit SignalRelay(const TerminalModes& modes) : SignalRelay(&modes, Relayed::every_signal) {}
  // Without a terminal to give back (tests).
  SignalRelay() : SignalRelay(nullptr, Relayed::every_signal) {}
  // For a run without a terminal (the class's command line), which looks
  // between two steps: only the signals by which someone asks a program to
  // end (Ctrl-C, SIGTERM, a hang-up, SIGQUIT) are relayed, and each only
  // once, so that a second one ends the program at once. A broken pipe and
  // every other signal keep their own actions.
  static SignalRelay for_run_without_terminal() {
    return SignalRelay(nullptr, Relayed::asked_to_end);
  }
  ~SignalRelay();
  SignalRelay(const SignalRelay&) = delete;
  SignalRelay& operator=(const SignalRelay&) = delete;

  // What a crash writes to leave the screen usable (known once the
  // terminal entry is loaded); longer texts are cut.
  void set_crash_reset_text(std::string_view text);
  // What a stop writes after giving the modes back (the shell's screen
  // back), and what continuing writes after taking them again (the
  // program's screen again, to be drawn afresh); longer texts are cut.
  void set_stop_texts(std::string_view on_stop, std::string_view on_continue);

  // Readable when a signal arrived; poll it beside the keyboard.
  int wake_fd() const;
  void drain_wake_fd() const;
  // Makes wake_fd readable, as a signal does (safe from any thread).
  void wake() const;
  // The terminating signal that arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
  // SIGPIPE, SIGUSR1 and every other that ends a process by default but a
  // fault's), or 0. It stays set: the program is on its way out.
  int terminating_signal() const;
  // Whether the screen must be drawn whole since the last call: the window
  // changed size, or the program came back from a stop, when the shell
  // has drawn on the terminal and its size may have changed.
  bool take_redraw();
  // What a key wait does with the signals that arrived, drained from the
  // wake fd: throws ProgramInterrupted for a terminating one, else calls
  // `redraw` when the screen is to be drawn whole.
  void act_on_signals(const std::function<void()>& redraw);

 private:
  enum class Relayed { every_signal, asked_to_end };
  SignalRelay(const TerminalModes* modes, Relayed relayed);
  void relay_signal(int signal_number, void (*handler)(int), unsigned flags, bool only_if_default);

  std::vector<std::pair<int, struct sigaction>> previous_;
  int pipe_fds_[2] = {-1, -1};
};

// Ends the process by `signal_number` with the default action (for main,
// after the terminal is restored, on console::ProgramInterrupted).
[[noreturn]] void raise_with_default_action(int signal_number);

}  // namespace console::terminal
