#include "console/sdl/terminal_key_source.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/program_end.h"
#include "console/sdl/terminal_event.h"
#include "console/terminal_keyboard/foreground_terminal.h"

namespace console::sdl {
namespace {

void post(std::uint32_t event_type, TerminalEvent kind, std::intptr_t value) {
  SDL_Event event{};
  event.type = event_type;
  event.user.code = static_cast<Sint32>(kind);
  event.user.data1 = reinterpret_cast<void*>(value);
  SDL_PushEvent(&event);
}

void post_keys(std::uint32_t event_type, std::deque<Key>& keys) {
  for (const Key& key : keys) {
    post(event_type, TerminalEvent::key, pack_key(key));
  }
  keys.clear();
}

}  // namespace

bool TerminalKeySource::stdin_is_foreground_terminal() {
  return terminal::is_foreground_terminal(STDIN_FILENO);
}

TerminalKeySource::TerminalKeySource(std::uint32_t event_type) : event_type_(event_type) {
  if (tcgetattr(STDIN_FILENO, &saved_modes_) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                             std::strerror(errno));
  }
  relay_ = std::make_unique<terminal::SignalRelay>(STDIN_FILENO, saved_modes_);
  termios unbuffered = saved_modes_;
  // TCSANOW, not TCSAFLUSH: the keys typed ahead must stay.
  unbuffered.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  unbuffered.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  unbuffered.c_cc[VMIN] = 1;
  unbuffered.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &unbuffered);
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      STDIN_FILENO, *relay_, terminal::escape_delay_ms_from(std::getenv("ESCDELAY")), [] {});
  // What was typed before the start is posted now, ahead of the program's
  // first look at the keys, not whenever the reader gets to it.
  std::deque<Key> typed_ahead;
  try {
    keyboard_->wait_for_keys(typed_ahead, 0);
  } catch (const ProgramInterrupted& interrupted) {
    post(event_type_, TerminalEvent::signal, interrupted.signal_number);
  }
  post_keys(event_type_, typed_ahead);
  reader_ = std::thread([this] { read_keys(); });
}

TerminalKeySource::~TerminalKeySource() { stop(); }

void TerminalKeySource::stop() {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  keyboard_->stop_waiting();
  reader_.join();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
  keyboard_.reset();
  relay_.reset();
}

// A terminating signal, or the terminal hanging up, ends the reading; the
// program ends on the event.
void TerminalKeySource::read_keys() {
  std::deque<Key> keys;
  try {
    for (;;) {
      keyboard_->wait_for_keys(keys, -1);
      if (keys.empty()) {
        return;  // stopped
      }
      post_keys(event_type_, keys);
    }
  } catch (const ProgramInterrupted& interrupted) {
    post(event_type_, TerminalEvent::signal, interrupted.signal_number);
  }
}

}  // namespace console::sdl
