#include "console/host/patient_write.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "console/host/terminating_signals.h"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

// A pipe whose reader has gone would end the program with SIGPIPE; while
// this lives the signal is held back and dropped, so the write reports
// EPIPE instead.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    sigset_t pending;
    already_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    held_ = pthread_sigmask(SIG_BLOCK, &pipe_signal_, &previous_) == 0;
  }
  ~BrokenPipeHeld() {
    if (held_ && !already_pending_) {
      const timespec no_wait{};
      while (sigtimedwait(&pipe_signal_, nullptr, &no_wait) == SIGPIPE) {
      }
    }
    if (held_) {
      pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipe_signal_;
  sigset_t previous_;
  bool already_pending_ = false;
  bool held_ = false;
};

}  // namespace

// Not every device supports poll (the lp drivers do not all), so a short
// sleep is the portable wait for a busy one; a signal that ends the program
// ends it.
int write_patiently(int fd, std::string_view bytes, std::chrono::milliseconds stall_limit) {
  constexpr timespec retry_interval{0, 20'000'000};
  const BrokenPipeHeld broken_pipe_held;
  const EndingSignalsHeld ending_signals_held;
  auto deadline = Clock::now() + stall_limit;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = Clock::now() + stall_limit;
      continue;
    }
    const int cause = written == 0 ? EAGAIN : errno;
    if (cause == EINTR) {
      continue;
    }
    if (cause != EAGAIN || Clock::now() >= deadline) {
      return cause;
    }
    if (ending_signals_held.poll(nullptr, 0, &retry_interval) != 0 && errno == EINTR) {
      return EINTR;
    }
  }
  return 0;
}

}  // namespace console
