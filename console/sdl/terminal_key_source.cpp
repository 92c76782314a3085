/*
 * Reads terminal keys on request while a second thread waits for a terminating signal or a hang-up
 * and posts it to SDL's event queue. The constructor starts that thread last, once the relay it
 * waits on exists. stop(), hand_over() and the destructor all go through finish(), where the first
 * call decides how the terminal is given back and later ones do nothing. stopped_ is a plain flag
 * for the owner's thread; stopping_ is atomic because the watcher reads it.
 */
#include "console/sdl/terminal_key_source.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/program_end.h"
#include "console/sdl/terminal_event.h"
#include "console/terminal_keyboard/keys_typed_ahead.h"

namespace console::sdl {
namespace {

void post(std::uint32_t event_type, TerminalEvent kind, std::intptr_t value) {
  SDL_Event event{};
  event.type = event_type;
  event.user.code = static_cast<Sint32>(kind);
  // The number itself travels in the pointer, which must not be dereferenced.
  event.user.data1 = reinterpret_cast<void*>(value);
  SDL_PushEvent(&event);
}

}  // namespace

TerminalKeySource::TerminalKeySource(std::uint32_t event_type, const terminal::TerminalModes& modes)
    : event_type_(event_type), modes_(modes) {
  relay_ = std::make_unique<terminal::SignalRelay>(modes_);
  modes_.use_unbuffered_input();
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      modes_.terminal_fd(), *relay_, terminal::escape_delay_ms_from_environment(), [] {});
  watcher_ = std::thread([this] { watch_signals(); });
}

TerminalKeySource::~TerminalKeySource() { stop(); }

void TerminalKeySource::take_key(std::deque<Key>& keys) {
  if (!stopped_) {
    keyboard_->take_key(keys);
  }
}

void TerminalKeySource::stop() { finish(KeysTypedAhead::left); }

void TerminalKeySource::hand_over() { finish(KeysTypedAhead::typed_again); }

void TerminalKeySource::finish(KeysTypedAhead keys) {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  // Set before the wake-up: otherwise the watcher could wake, see no reason to end, drain the pipe
  // and sleep again, and join() would hang.
  stopping_ = true;
  relay_->wake();
  watcher_.join();
  if (keys == KeysTypedAhead::typed_again) {
    terminal::give_back_with_keys_typed_ahead(modes_);
  } else {
    modes_.give_back();
  }
  // The keyboard was built on the relay, so it goes first; the watcher, which uses the relay too,
  // has already ended.
  keyboard_.reset();
  relay_.reset();
}

// Sleeps beside the signal pipe and the terminal (asking for no input, so
// a hang-up shows without a byte being read) until a terminating signal
// arrives, the terminal goes away, or stop() is called.
void TerminalKeySource::watch_signals() {
  for (;;) {
    pollfd fds[] = {{relay_->wake_fd(), POLLIN, 0}, {modes_.terminal_fd(), 0, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) {
      return;
    }
    if (stopping_) {
      return;
    }
    if (const int signal_number = relay_->terminating_signal(); signal_number != 0) {
      post(event_type_, TerminalEvent::signal, signal_number);
      return;
    }
    if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      post(event_type_, TerminalEvent::signal, SIGHUP);
      return;
    }
    relay_->drain_wake_fd();
  }
}

}  // namespace console::sdl
