#include "console/terminal_keyboard/terminal_modes.h"

#include <termios.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace console::terminal {

TerminalModes::TerminalModes(int terminal_fd) : terminal_fd_(terminal_fd) {
  if (tcgetattr(terminal_fd_, &found_) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                             std::strerror(errno));
  }
}

void TerminalModes::use_unbuffered_input() const {
  termios unbuffered = found_;
  unbuffered.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  unbuffered.c_lflag |= ISIG;
  unbuffered.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  unbuffered.c_cc[VMIN] = 1;
  unbuffered.c_cc[VTIME] = 0;
  // TCSANOW, not TCSAFLUSH: the keys typed ahead must stay.
  tcsetattr(terminal_fd_, TCSANOW, &unbuffered);
}

void TerminalModes::give_back() const { tcsetattr(terminal_fd_, TCSADRAIN, &found_); }

void TerminalModes::give_back_from_handler() const noexcept {
  tcsetattr(terminal_fd_, TCSANOW, &found_);
}

}  // namespace console::terminal
