/*
 * Holds two sets of modes, those found at construction and an unbuffered variant derived from
 * them, and switches the terminal between them. The constructor only reads the terminal;
 * use_unbuffered_input() is the first to change it.
 */
#include "console/terminal_keyboard/terminal_modes.h"

#include <termios.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace console::terminal {

TerminalModes::TerminalModes(int terminal_fd, Enter enter) : terminal_fd_(terminal_fd) {
  if (tcgetattr(terminal_fd_, &found_) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                             std::strerror(errno));
  }
  unbuffered_ = found_;
  unbuffered_.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  unbuffered_.c_lflag |= ISIG;
  if (enter == Enter::as_typed) {
    unbuffered_.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  }
  // A read returns as soon as one byte is there, with no timer.
  unbuffered_.c_cc[VMIN] = 1;
  unbuffered_.c_cc[VTIME] = 0;
}

void TerminalModes::use_unbuffered_input() const noexcept {
  // TCSANOW, not TCSAFLUSH: the keys typed ahead must stay.
  tcsetattr(terminal_fd_, TCSANOW, &unbuffered_);
  taken_ = 1;
}

void TerminalModes::give_back() const {
  tcsetattr(terminal_fd_, TCSADRAIN, &found_);
  taken_ = 0;
}

void TerminalModes::give_back_from_handler() const noexcept {
  // TCSANOW does not wait for pending output, which could hold up a signal handler.
  tcsetattr(terminal_fd_, TCSANOW, &found_);
  taken_ = 0;
}

}  // namespace console::terminal
