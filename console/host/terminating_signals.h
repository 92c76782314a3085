#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

namespace console {

// Waits up to `timeout` (forever when nullptr) for `fds`, where only the
// signals that end the program (Ctrl-C, a hang-up, SIGTERM, SIGQUIT) can
// cut the wait short: every other signal (a window resize, a stop and a
// continue) is held back until the wait is over. Returns what poll
// returns, -1 with EINTR when such a signal came: the caller gives up, so
// that the program's next key wait ends it.
inline int poll_unless_asked_to_end(pollfd* fds, nfds_t count, const timespec* timeout) {
  sigset_t held;
  sigfillset(&held);
  for (const int ending : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) {
    sigdelset(&held, ending);
  }
  return ::ppoll(fds, count, timeout, &held);
}

}  // namespace console
