#include "console/terminal_title/terminal_title_session.h"

#include "console/host/file_descriptor.h"
#include "console/terminal_title/console_bell_tones.h"
#include "console/terminal_title/terminal_size.h"

namespace console::terminal_title {

TerminalTitleSession::TerminalTitleSession(int terminal_fd, const TerminalCodes& codes,
                                           bool bell_pitch_set)
    : fd_(terminal_fd), codes_(codes), bell_pitch_set_(bell_pitch_set), modes_(terminal_fd) {
  relay_ = std::make_unique<terminal::SignalRelay>(modes_);
  relay_->set_crash_reset_text(codes_.plain_colours() + codes_.show_cursor() +
                               (bell_pitch_set_ ? bell_defaults_codes : ""));
  modes_.use_unbuffered_input();
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      fd_, *relay_, terminal::escape_delay_ms_from_environment(), [] {});
  console::write_all(fd_, codes_.hide_cursor());
}

TerminalTitleSession::~TerminalTitleSession() { give_back(); }

void TerminalTitleSession::give_back() {
  if (given_back_) {
    return;
  }
  given_back_ = true;
  const TerminalSize size = terminal_size(fd_);
  console::write_all(fd_, codes_.plain_colours() + codes_.show_cursor() +
                              (bell_pitch_set_ ? bell_defaults_codes : "") +
                              codes_.move(size.rows - 1, 0) + "\r\n");
  modes_.give_back();
  keyboard_.reset();
  relay_.reset();
}

}  // namespace console::terminal_title
