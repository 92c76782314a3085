#include "console/terminal_title/terminal_title_session.h"

#include "console/host/file_descriptor.h"
#include "console/terminal/window_size.h"
#include "console/terminal_title/console_bell_tones.h"

namespace console::terminal_title {

TerminalTitleSession::TerminalTitleSession(int terminal_fd, const terminal::TerminalEntry& entry,
                                           bool bell_pitch_set)
    : fd_(terminal_fd), entry_(entry), bell_pitch_set_(bell_pitch_set), modes_(terminal_fd) {
  relay_ = std::make_unique<terminal::SignalRelay>(modes_);
  relay_->set_crash_reset_text(entry_.codes.plain + entry_.codes.cursor_shown +
                               (bell_pitch_set_ ? bell_defaults_codes : ""));
  modes_.use_unbuffered_input();
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      fd_, *relay_, terminal::escape_delay_ms_from_environment(), [] {});
  console::write_all(fd_, entry_.codes.cursor_hidden);
}

TerminalTitleSession::~TerminalTitleSession() { give_back(); }

void TerminalTitleSession::give_back() {
  if (given_back_) {
    return;
  }
  given_back_ = true;
  const int rows = terminal::window_size(fd_).value_or(terminal::WindowSize{24, 80}).rows;
  console::write_all(fd_, entry_.codes.plain + entry_.codes.cursor_shown +
                              (bell_pitch_set_ ? bell_defaults_codes : "") +
                              entry_.codes.cursor_to(rows - 1, 0) + "\r\n");
  modes_.give_back();
  keyboard_.reset();
  relay_.reset();
}

}  // namespace console::terminal_title
