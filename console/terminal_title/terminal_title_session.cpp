#include "console/terminal_title/terminal_title_session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/terminal_title/console_bell_tones.h"
#include "console/terminal_title/terminal_output.h"
#include "console/terminal_title/terminal_size.h"

namespace console::terminal_title {

TerminalTitleSession::TerminalTitleSession(int terminal_fd, const TerminalCodes& codes,
                                           bool bell_pitch_set)
    : fd_(terminal_fd), codes_(codes), bell_pitch_set_(bell_pitch_set) {
  if (tcgetattr(fd_, &saved_modes_) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                             std::strerror(errno));
  }
  relay_ = std::make_unique<terminal::SignalRelay>(fd_, saved_modes_);
  relay_->set_crash_reset_text(codes_.plain_colours() + codes_.show_cursor() +
                               (bell_pitch_set_ ? bell_defaults_codes : ""));
  termios unbuffered = saved_modes_;
  // TCSANOW, not TCSAFLUSH: the keys typed ahead must stay.
  unbuffered.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  unbuffered.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  unbuffered.c_cc[VMIN] = 1;
  unbuffered.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &unbuffered);
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      fd_, *relay_, terminal::escape_delay_ms_from(std::getenv("ESCDELAY")), [] {});
  write_to_terminal(fd_, codes_.hide_cursor());
}

TerminalTitleSession::~TerminalTitleSession() { give_back(); }

void TerminalTitleSession::give_back() {
  if (given_back_) {
    return;
  }
  given_back_ = true;
  const TerminalSize size = terminal_size(fd_);
  write_to_terminal(fd_, codes_.plain_colours() + codes_.show_cursor() +
                             (bell_pitch_set_ ? bell_defaults_codes : "") +
                             codes_.move(size.rows - 1, 0) + "\r\n");
  tcsetattr(fd_, TCSANOW, &saved_modes_);
  keyboard_.reset();
  relay_.reset();
}

}  // namespace console::terminal_title
