// Ctrl-C or a hang-up cuts a port's long wait short also when it does not
// come during the wait itself: when it came just before the wait (the
// program's relay has taken it already), and when it comes while the
// port's loop is busy between two waits (it is held back until the next).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "console/host/child_process.h"
#include "console/host/patient_write.h"
#include "console/host/terminating_signals.h"
#include "console/terminal_keyboard/signal_relay.h"

namespace {

using namespace std::chrono_literals;
using console::ChildProcess;
using console::terminal::SignalRelay;

constexpr int kEndingSignals[] = {SIGINT, SIGHUP, SIGTERM, SIGQUIT};

// A device that takes no data: a pipe whose buffer is full and whose
// reader reads nothing.
class FullPipe {
 public:
  FullPipe() {
    EXPECT_EQ(pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0);
    const std::string stuffing(65536, 'x');
    while (::write(fds_[1], stuffing.data(), stuffing.size()) > 0) {
    }
  }
  ~FullPipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  FullPipe(const FullPipe&) = delete;
  FullPipe& operator=(const FullPipe&) = delete;
  int write_end() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

// The stall limit and the child's time are far longer than a cut-short
// wait takes, so that a wait that missed the signal returns something else.
TEST(EndingSignals, OneThatCameJustBeforeTheWaitEndsIt) {
  for (const int signal_number : kEndingSignals) {
    SCOPED_TRACE(signal_number);
    {
      const SignalRelay relay;
      raise(signal_number);
      ASSERT_EQ(relay.terminating_signal(), signal_number);
      const FullPipe device;
      EXPECT_EQ(console::write_patiently(device.write_end(), "a sheet", 3s), EINTR);
    }
    {
      const SignalRelay relay;
      std::optional<ChildProcess> child = ChildProcess::spawn({"/bin/sh", "-c", "sleep 10"});
      ASSERT_TRUE(child.has_value());
      raise(signal_number);
      EXPECT_EQ(child->wait(20s).how, ChildProcess::Ending::How::interrupted);
    }
  }
}

// Raised while the loop holds it, the signal is not taken at once, but
// the next wait is cut short by it; a window resize still is not.
TEST(EndingSignals, OneThatComesBetweenTwoWaitsCutsTheNextShort) {
  for (const int signal_number : kEndingSignals) {
    SCOPED_TRACE(signal_number);
    const SignalRelay relay;
    const console::EndingSignalsHeld held;
    raise(SIGWINCH);
    const timespec short_wait{0, 1'000'000};
    EXPECT_EQ(held.poll(nullptr, 0, &short_wait), 0);
    raise(signal_number);
    EXPECT_EQ(relay.terminating_signal(), 0);
    const timespec long_wait{30, 0};
    EXPECT_EQ(held.poll(nullptr, 0, &long_wait), -1);
    EXPECT_EQ(errno, EINTR);
    EXPECT_EQ(relay.terminating_signal(), signal_number);
  }
}

}  // namespace
