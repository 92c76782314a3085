#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

namespace console {

// For a port's loop that waits again and again (for a device, a child):
// while this lives, the signals that end the program (Ctrl-C, a hang-up,
// SIGTERM, SIGQUIT) are held back between the waits and let in only
// inside them, so that one coming while the loop writes or counts time is
// not taken there and missed, but cuts the next wait short.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  // Waits up to `timeout` (forever when nullptr) for `fds`, where only the
  // signals that end the program can cut the wait short: every other signal
  // (a window resize, a stop and a continue) is held back until the wait is
  // over. Returns what poll returns, -1 with EINTR when such a signal came,
  // now or before the loop began: the caller gives up, so that the
  // program's next key wait ends it.
  int poll(pollfd* fds, nfds_t count, const timespec* timeout) const;

 private:
  sigset_t previous_;
  sigset_t during_wait_;
  bool held_ = false;
};

}  // namespace console
