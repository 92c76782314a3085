#include "console/host/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/printer/sheet_text.h"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

// The lp drivers answer a write to a printer out of paper with ENOSPC and
// one that is off-line or faulty with EIO.
int write_error_number(int errno_value) {
  switch (errno_value) {
    case ENOSPC:
      return error::out_of_paper;
    case EAGAIN:
    case ETIMEDOUT:
      return error::device_timeout;
    default:
      return error::device_fault;
  }
}

[[noreturn]] void fail(int number, const std::string& what, const std::string& path,
                       int errno_value) {
  throw ConsoleError(number,
                     "printer device " + path + ": " + what + ": " + std::strerror(errno_value));
}

int open_device(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fail(error::device_fault, "cannot open", path, errno);
  }
  return fd;
}

// Devices without a parallel port status (a plain file, a pipe) count as
// ready.
void check_status(const FileDescriptor& device, const std::string& path) {
  int status = 0;
  if (::ioctl(device.get(), LPGETSTATUS, &status) != 0) {
    return;
  }
  if (const int number = lp_status_error(status); number != 0) {
    throw ConsoleError(number,
                       "printer device " + path + " reports status " + std::to_string(status));
  }
}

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

int lp_status_error(int status) {
  if ((status & LP_POUTPA) != 0) {
    return error::out_of_paper;
  }
  if ((status & LP_PSELECD) == 0 || (status & LP_PERRORP) == 0) {
    return error::device_fault;
  }
  return 0;
}

void DevicePrinter::check_ready() {
  const FileDescriptor device(open_device(path_));
  check_status(device, path_);
}

// The device is open without blocking, so a printer that stops taking data
// cannot hang the program: a busy device is tried again after a short
// sleep until the time is up. The lp drivers do not all support poll, so a
// sleep is the portable wait.
void DevicePrinter::submit(std::string_view text) {
  constexpr auto retry_interval = std::chrono::milliseconds(20);
  const FileDescriptor device(open_device(path_));
  const BrokenPipeHeld broken_pipe_held;
  const std::string bytes = sheet_as_device_bytes(text);
  std::string_view rest = bytes;
  const auto timeout = std::chrono::milliseconds(timeout_ms_);
  auto deadline = Clock::now() + timeout;
  while (!rest.empty()) {
    const ssize_t written = ::write(device.get(), rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
      deadline = Clock::now() + timeout;
      continue;
    }
    const int cause = written == 0 ? EAGAIN : errno;
    if (cause == EINTR) {
      continue;
    }
    if (cause != EAGAIN || Clock::now() >= deadline) {
      fail(write_error_number(cause), "cannot write", path_, cause);
    }
    std::this_thread::sleep_for(retry_interval);
  }
}

}  // namespace console
