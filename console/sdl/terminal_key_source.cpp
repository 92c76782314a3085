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

TerminalKeySource::TerminalKeySource(std::uint32_t event_type, const terminal::TerminalModes& modes)
    : event_type_(event_type), modes_(modes) {
  relay_ = std::make_unique<terminal::SignalRelay>(modes_);
  modes_.use_unbuffered_input();
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      modes_.terminal_fd(), *relay_, terminal::escape_delay_ms_from_environment(), [] {});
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
  modes_.give_back();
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
