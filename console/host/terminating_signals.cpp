/*
 * Blocks the ending signals for the object's lifetime, lets ppoll swap in a mask that admits them
 * for the wait alone, and puts the thread's earlier mask back.
 */
#include "console/host/terminating_signals.h"

#include <cerrno>

#include "console/program_end.h"

namespace console {

namespace {

constexpr int ending_signals[] = {SIGINT, SIGHUP, SIGTERM, SIGQUIT};

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  sigfillset(&during_wait_);
  for (const int signal_number : ending_signals) {
    sigaddset(&ending, signal_number);
    sigdelset(&during_wait_, signal_number);
  }
  held_ = pthread_sigmask(SIG_BLOCK, &ending, &previous_) == 0;
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (held_) {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
}

int EndingSignalsHeld::poll(pollfd* fds, nfds_t count, const timespec* timeout) const {
  // A signal handled before this call would not interrupt ppoll, so its flag is looked at first.
  if (arrived_terminating_signal != 0) {
    errno = EINTR;
    return -1;
  }
  return ::ppoll(fds, count, timeout, &during_wait_);
}

}  // namespace console
