#pragma once

#include <csignal>

namespace console {

// The terminating signal that arrived, set by the program's signal handler
// (so a volatile sig_atomic_t) and 0 until one does. Besides the key wait,
// every long wait of a port looks at it, so that Ctrl-C or a hang-up that
// came just before the wait still cuts it short.
inline volatile std::sig_atomic_t arrived_terminating_signal = 0;

// Thrown by end_program so that every owner on the way out (the terminal
// above all) is released before the process exits with `status`.
struct ProgramEnd {
  int status = 0;
};

// Thrown out of a key wait when a terminating signal (Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT) arrived; main restores the terminal and re-raises it.
struct ProgramInterrupted {
  int signal_number = 0;
};

}  // namespace console
