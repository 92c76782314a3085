#pragma once

namespace console {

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
