#include "console/terminal_keyboard/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace console::terminal {
namespace {

// The handlers can reach only these; they are set before the handlers are
// installed and cleared after they are removed.
volatile std::sig_atomic_t terminating_signal_number = 0;
volatile std::sig_atomic_t window_resized = 0;
int wake_write_fd = -1;
volatile std::sig_atomic_t crash_terminal_fd = -1;
termios crash_saved_modes;
char crash_reset_text[256];
std::size_t crash_reset_length = 0;

void wake() {
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(wake_write_fd, &byte, 1);
  errno = saved_errno;
}

void restore_terminal_from_handler() {
  if (crash_terminal_fd < 0) {
    return;
  }
  tcsetattr(crash_terminal_fd, TCSANOW, &crash_saved_modes);
  [[maybe_unused]] const ssize_t written =
      write(crash_terminal_fd, crash_reset_text, crash_reset_length);
}

void die_by(int signal_number) {
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_crash(int signal_number) {
  restore_terminal_from_handler();
  die_by(signal_number);
}

void on_terminating_signal(int signal_number) {
  if (terminating_signal_number != 0) {
    // Asked twice: the program did not get to its key wait, so it ends now.
    restore_terminal_from_handler();
    die_by(signal_number);
    return;
  }
  terminating_signal_number = signal_number;
  wake();
}

void on_resize(int) {
  window_resized = 1;
  wake();
}

struct Relay {
  int signal_number;
  void (*handler)(int);
  unsigned flags;
};

// A crash handler runs once and lets a second fault inside it kill at once.
// clang-format off
constexpr Relay relays[] = {
    {SIGINT,   on_terminating_signal, SA_RESTART},
    {SIGTERM,  on_terminating_signal, SA_RESTART},
    {SIGHUP,   on_terminating_signal, SA_RESTART},
    {SIGQUIT,  on_terminating_signal, SA_RESTART},
    {SIGWINCH, on_resize,             SA_RESTART},
    {SIGSEGV,  on_crash,              SA_RESETHAND | SA_NODEFER},
    {SIGBUS,   on_crash,              SA_RESETHAND | SA_NODEFER},
    {SIGFPE,   on_crash,              SA_RESETHAND | SA_NODEFER},
    {SIGILL,   on_crash,              SA_RESETHAND | SA_NODEFER},
    {SIGABRT,  on_crash,              SA_RESETHAND | SA_NODEFER},
};
// clang-format on

}  // namespace

SignalRelay::SignalRelay(int terminal_fd, const termios& saved_modes) {
  if (pipe2(pipe_fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create the signal pipe: ") + std::strerror(errno));
  }
  terminating_signal_number = 0;
  window_resized = 0;
  wake_write_fd = pipe_fds_[1];
  crash_saved_modes = saved_modes;
  crash_reset_length = 0;
  crash_terminal_fd = terminal_fd;
  static_assert(std::size(relays) == relayed_count);
  for (int i = 0; i < relayed_count; ++i) {
    struct sigaction action = {};
    action.sa_handler = relays[i].handler;
    action.sa_flags = static_cast<int>(relays[i].flags);
    sigemptyset(&action.sa_mask);
    sigaction(relays[i].signal_number, &action, &previous_[i]);
  }
}

SignalRelay::~SignalRelay() {
  for (int i = 0; i < relayed_count; ++i) {
    sigaction(relays[i].signal_number, &previous_[i], nullptr);
  }
  crash_terminal_fd = -1;
  wake_write_fd = -1;
  close(pipe_fds_[0]);
  close(pipe_fds_[1]);
}

void SignalRelay::set_crash_reset_text(std::string_view text) {
  // Hide it from the handler while it changes.
  const int fd = crash_terminal_fd;
  crash_terminal_fd = -1;
  crash_reset_length = std::min(text.size(), sizeof crash_reset_text);
  std::memcpy(crash_reset_text, text.data(), crash_reset_length);
  crash_terminal_fd = fd;
}

int SignalRelay::wake_fd() const { return pipe_fds_[0]; }

void SignalRelay::wake() const {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(pipe_fds_[1], &byte, 1);
}

void SignalRelay::drain_wake_fd() const {
  char bytes[64];
  while (read(pipe_fds_[0], bytes, sizeof bytes) > 0) {
  }
}

int SignalRelay::terminating_signal() const { return terminating_signal_number; }

bool SignalRelay::take_resize() {
  if (window_resized == 0) {
    return false;
  }
  window_resized = 0;
  return true;
}

void raise_with_default_action(int signal_number) {
  signal(signal_number, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal_number);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace console::terminal
