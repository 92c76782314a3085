#include "console/terminal_keyboard/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/program_end.h"

namespace console::terminal {
namespace {

// The handlers can reach only these; they are set before the handlers are
// installed and cleared after they are removed.
volatile std::sig_atomic_t screen_to_redraw = 0;
// Set while the terminal is the shell's because of a stop, until the
// program is continued in front.
volatile std::sig_atomic_t given_back_for_stop = 0;
int wake_write_fd = -1;
const TerminalModes* volatile crash_modes = nullptr;

struct HandlerText {
  char bytes[256];
  std::size_t length = 0;
};
HandlerText crash_reset_text;
HandlerText stop_text;
HandlerText continue_text;

void wake() {
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(wake_write_fd, &byte, 1);
  errno = saved_errno;
}

void write_from_handler(int fd, const HandlerText& text) {
  [[maybe_unused]] const ssize_t written = write(fd, text.bytes, text.length);
}

void restore_terminal_from_handler() {
  const TerminalModes* modes = crash_modes;
  if (modes == nullptr) {
    return;
  }
  modes->give_back_from_handler();
  write_from_handler(modes->terminal_fd(), crash_reset_text);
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
  if (arrived_terminating_signal != 0) {
    // Asked twice: the program did not get to its key wait, so it ends now.
    restore_terminal_from_handler();
    die_by(signal_number);
    return;
  }
  arrived_terminating_signal = signal_number;
  wake();
}

void on_resize(int) {
  screen_to_redraw = 1;
  wake();
}

bool in_front(int fd) { return tcgetpgrp(fd) == getpgrp(); }

void give_terminal_to_the_shell() {
  const TerminalModes* modes = crash_modes;
  if (modes == nullptr || !modes->taken()) {
    return;
  }
  modes->give_back_from_handler();
  write_from_handler(modes->terminal_fd(), stop_text);
  given_back_for_stop = 1;
}

// Continued with `bg`, the program leaves the terminal to the shell: the
// `fg` that brings it to the front continues it again.
void take_terminal_again() {
  const TerminalModes* modes = crash_modes;
  if (modes != nullptr) {
    if (!in_front(modes->terminal_fd())) {
      return;
    }
    if (given_back_for_stop != 0) {
      given_back_for_stop = 0;
      modes->use_unbuffered_input();
      write_from_handler(modes->terminal_fd(), continue_text);
    }
  }
  screen_to_redraw = 1;
  wake();
}

void on_stop(int signal_number);

void handle_stop_requests() {
  struct sigaction action = {};
  action.sa_handler = on_stop;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
}

// The signal's default action, also from its own handler, where it is
// blocked.
void raise_by_default(int signal_number) {
  signal(signal_number, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal_number);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(signal_number);
}

// Stops as the signal's default action does, and returns once continued.
void stop_by_default(int signal_number) {
  raise_by_default(signal_number);
  handle_stop_requests();
}

void on_stop(int signal_number) {
  const int saved_errno = errno;
  give_terminal_to_the_shell();
  stop_by_default(signal_number);
  // Also where the stop did not happen (a process group without a shell
  // to continue it discards it) and no SIGCONT came.
  take_terminal_again();
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  take_terminal_again();
  errno = saved_errno;
}

struct Relay {
  int signal_number;
  void (*handler)(int);
  unsigned flags;
  // Left alone when the program was started with the signal ignored or
  // handled (nohup, a profiler's timer).
  bool only_if_default;
};

constexpr unsigned graceful = SA_RESTART;
// A crash handler runs once and lets a second fault inside it kill at once.
constexpr unsigned at_once = SA_RESETHAND | SA_NODEFER;

// Every signal whose default action ends the process: those that can wait
// for the key wait end the program from there, the others (faults, and
// limits that stop the process where it stands) restore the terminal in
// the handler. The real-time signals are added by the constructor.
// clang-format off
constexpr Relay relays[] = {
    {SIGINT,    on_terminating_signal, graceful, false},
    {SIGTERM,   on_terminating_signal, graceful, false},
    {SIGHUP,    on_terminating_signal, graceful, false},
    {SIGQUIT,   on_terminating_signal, graceful, false},
    {SIGPIPE,   on_terminating_signal, graceful, true},
    {SIGUSR1,   on_terminating_signal, graceful, true},
    {SIGUSR2,   on_terminating_signal, graceful, true},
    {SIGALRM,   on_terminating_signal, graceful, true},
    {SIGVTALRM, on_terminating_signal, graceful, true},
    {SIGPROF,   on_terminating_signal, graceful, true},
    {SIGIO,     on_terminating_signal, graceful, true},
    {SIGPWR,    on_terminating_signal, graceful, true},
    {SIGSTKFLT, on_terminating_signal, graceful, true},
    {SIGWINCH,  on_resize,             graceful, false},
    {SIGTSTP,   on_stop,               graceful, true},
    {SIGCONT,   on_continue,           graceful, true},
    {SIGSEGV,   on_crash,              at_once,  false},
    {SIGBUS,    on_crash,              at_once,  false},
    {SIGFPE,    on_crash,              at_once,  false},
    {SIGILL,    on_crash,              at_once,  false},
    {SIGABRT,   on_crash,              at_once,  false},
    {SIGSYS,    on_crash,              at_once,  true},
    {SIGTRAP,   on_crash,              at_once,  true},
    {SIGXCPU,   on_crash,              at_once,  true},
    {SIGXFSZ,   on_crash,              at_once,  true},
};
// clang-format on

bool has_default_action(int signal_number) {
  struct sigaction current = {};
  return sigaction(signal_number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_DFL;
}

}  // namespace

SignalRelay::SignalRelay(const TerminalModes* modes, Relayed relayed) {
  if (pipe2(pipe_fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create the signal pipe: ") + std::strerror(errno));
  }
  arrived_terminating_signal = 0;
  screen_to_redraw = 0;
  given_back_for_stop = 0;
  wake_write_fd = pipe_fds_[1];
  crash_reset_text.length = 0;
  stop_text.length = 0;
  continue_text.length = 0;
  crash_modes = modes;
  if (relayed == Relayed::asked_to_end) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      // A run started with the signal ignored (in the background of a
      // script, under nohup) keeps ignoring it.
      relay_signal(number, on_terminating_signal, graceful | SA_RESETHAND, true);
    }
    return;
  }
  for (const Relay& relay : relays) {
    relay_signal(relay.signal_number, relay.handler, relay.flags, relay.only_if_default);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    relay_signal(number, on_terminating_signal, graceful, true);
  }
}

void SignalRelay::relay_signal(int signal_number, void (*handler)(int), unsigned flags,
                               bool only_if_default) {
  if (only_if_default && !has_default_action(signal_number)) {
    return;
  }
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = static_cast<int>(flags);
  sigemptyset(&action.sa_mask);
  struct sigaction previous = {};
  if (sigaction(signal_number, &action, &previous) == 0) {
    previous_.emplace_back(signal_number, previous);
  }
}

SignalRelay::~SignalRelay() {
  for (const auto& [signal_number, previous] : previous_) {
    sigaction(signal_number, &previous, nullptr);
  }
  crash_modes = nullptr;
  wake_write_fd = -1;
  arrived_terminating_signal = 0;
  close(pipe_fds_[0]);
  close(pipe_fds_[1]);
}

namespace {

// Hides the texts from the handlers while they change.
class TextsHidden {
 public:
  TextsHidden() : modes_(crash_modes) { crash_modes = nullptr; }
  ~TextsHidden() { crash_modes = modes_; }
  TextsHidden(const TextsHidden&) = delete;
  TextsHidden& operator=(const TextsHidden&) = delete;

 private:
  const TerminalModes* modes_;
};

void copy_text(HandlerText& to, std::string_view text) {
  to.length = std::min(text.size(), sizeof to.bytes);
  std::memcpy(to.bytes, text.data(), to.length);
}

}  // namespace

void SignalRelay::set_crash_reset_text(std::string_view text) {
  const TextsHidden hidden;
  copy_text(crash_reset_text, text);
}

void SignalRelay::set_stop_texts(std::string_view on_stop, std::string_view on_continue) {
  const TextsHidden hidden;
  copy_text(stop_text, on_stop);
  copy_text(continue_text, on_continue);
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

int SignalRelay::terminating_signal() const { return arrived_terminating_signal; }

bool SignalRelay::take_redraw() {
  if (screen_to_redraw == 0) {
    return false;
  }
  screen_to_redraw = 0;
  return true;
}

void SignalRelay::act_on_signals(const std::function<void()>& redraw) {
  drain_wake_fd();
  if (const int signal_number = terminating_signal(); signal_number != 0) {
    throw ProgramInterrupted{signal_number};
  }
  if (take_redraw()) {
    redraw();
  }
}

void raise_with_default_action(int signal_number) {
  raise_by_default(signal_number);
  _exit(128 + signal_number);
}

}  // namespace console::terminal
