/*
 * Takes the terminal over in the constructor and undoes that in end(), which give_back() and
 * hand_over() both reach, each with its own closing codes and treatment of the keys typed ahead.
 * Whichever runs first does the work; a later call, the destructor's included, stops at the
 * given_back_ flag.
 */
#include "console/terminal_title/terminal_title_session.h"

#include "console/host/file_descriptor.h"
#include "console/terminal/window_size.h"
#include "console/terminal_keyboard/keys_typed_ahead.h"
#include "console/terminal_title/console_bell_tones.h"

namespace console::terminal_title {

TerminalTitleSession::TerminalTitleSession(int terminal_fd, const terminal::TerminalEntry& entry,
                                           bool bell_pitch_set)
    : fd_(terminal_fd),
      entry_(entry),
      bell_pitch_set_(bell_pitch_set),
      modes_(terminal_fd, terminal::TerminalModes::Enter::line_end) {
  relay_ = std::make_unique<terminal::SignalRelay>(modes_);
  const std::string reset = reset_codes();
  // The relay gets its reset texts before the cursor is hidden below, so the codes that show it
  // again are already in place by then.
  relay_->set_crash_reset_text(reset);
  // Stopped, the shell gets a clear screen; continued, the picture is
  // drawn whole again.
  relay_->set_stop_texts(reset + entry_.codes.clear_screen, entry_.codes.cursor_hidden);
  modes_.use_unbuffered_input();
  keyboard_ = std::make_unique<terminal::TerminalKeyboard>(
      fd_, *relay_, terminal::escape_delay_ms_from_environment(), [] {});
  console::write_all(fd_, entry_.codes.cursor_hidden);
}

TerminalTitleSession::~TerminalTitleSession() { give_back(); }

std::string TerminalTitleSession::reset_codes() const {
  return entry_.codes.plain + entry_.codes.cursor_shown +
         (bell_pitch_set_ ? bell_defaults_codes : "");
}

void TerminalTitleSession::give_back() {
  // Rows count from 0 here: with the fallback of 24 rows the cursor goes to row 23, and the line
  // end then moves it on to a fresh line.
  const int rows = terminal::window_size(fd_).value_or(terminal::WindowSize{24, 80}).rows;
  end(entry_.codes.cursor_to(rows - 1, 0) + "\r\n", KeysTypedAhead::left);
}

void TerminalTitleSession::hand_over() {
  end(entry_.codes.clear_screen, KeysTypedAhead::typed_again);
}

void TerminalTitleSession::end(const std::string& last_codes, KeysTypedAhead keys) {
  if (given_back_) {
    return;
  }
  // Set before the work, so that an exception further down does not make the destructor start it a
  // second time.
  given_back_ = true;
  console::write_all(fd_, reset_codes() + last_codes);
  if (keys == KeysTypedAhead::typed_again) {
    terminal::give_back_with_keys_typed_ahead(modes_);
  } else {
    modes_.give_back();
  }
  // The keyboard was built on the relay, so it goes first. From here on signals() and keys() have
  // nothing to refer to and must not be called.
  keyboard_.reset();
  relay_.reset();
}

}  // namespace console::terminal_title
