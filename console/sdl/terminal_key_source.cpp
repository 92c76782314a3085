#include "console/sdl/terminal_key_source.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/keyboard/key_decoder.h"
#include "console/sdl/terminal_event.h"

namespace console::sdl {
namespace {

// How long a lone Esc waits for the rest of a sequence.
constexpr int escape_delay_ms = 25;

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

bool TerminalKeySource::stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

TerminalKeySource::TerminalKeySource(std::uint32_t event_type) : event_type_(event_type) {
  if (tcgetattr(STDIN_FILENO, &saved_modes_) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                             std::strerror(errno));
  }
  if (pipe2(stop_fds_, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  }
  relay_ = std::make_unique<terminal::SignalRelay>(STDIN_FILENO, saved_modes_);
  termios unbuffered = saved_modes_;
  // TCSANOW, not TCSAFLUSH: the keys typed ahead must stay.
  unbuffered.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  unbuffered.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  unbuffered.c_cc[VMIN] = 1;
  unbuffered.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &unbuffered);
  // What was typed before the start is posted now, ahead of the program's
  // first look at the keys, not whenever the reader gets to it.
  pollfd typed_ahead{STDIN_FILENO, POLLIN, 0};
  if (poll(&typed_ahead, 1, 0) == 1 && (typed_ahead.revents & POLLIN) != 0) {
    stdin_open_ = take_bytes();
  }
  reader_ = std::thread([this] { read_keys(); });
}

TerminalKeySource::~TerminalKeySource() { stop(); }

void TerminalKeySource::stop() {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(stop_fds_[1], &byte, 1);
  reader_.join();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
  relay_.reset();
  close(stop_fds_[0]);
  close(stop_fds_[1]);
}

bool TerminalKeySource::take_bytes() {
  unsigned char bytes[64];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got < 0) {
    return errno == EINTR || errno == EAGAIN;
  }
  std::deque<Key> keys;
  for (ssize_t i = 0; i < got; ++i) {
    decoder_.add(bytes[i], keys);
  }
  post_keys(event_type_, keys);
  return got > 0;
}

void TerminalKeySource::read_keys() {
  std::deque<Key> keys;
  bool stdin_open = stdin_open_;
  for (;;) {
    pollfd fds[3] = {{stop_fds_[0], POLLIN, 0},
                     {relay_->wake_fd(), POLLIN, 0},
                     {stdin_open ? STDIN_FILENO : -1, POLLIN, 0}};
    const int ready = poll(fds, 3, decoder_.pending() ? escape_delay_ms : -1);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      decoder_.timeout(keys);
      post_keys(event_type_, keys);
      continue;
    }
    if (ready < 0 || (fds[0].revents & POLLIN) != 0) {
      return;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      relay_->drain_wake_fd();
      if (relay_->terminating_signal() != 0) {
        post(event_type_, TerminalEvent::signal, relay_->terminating_signal());
      }
    }
    if ((fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      stdin_open = take_bytes();
    }
  }
}

}  // namespace console::sdl
