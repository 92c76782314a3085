/*
 * Shows presented screens on the terminal: present() keeps a copy of the screen, and render()
 * makes a picture of it and writes what the renderer returns. The terminal is taken over inside
 * render() whenever it is not held, so give_back() may come between two presents. Taking over and
 * resizing make the renderer forget what it drew, because the terminal may no longer show it.
 */
#include "console/terminal/terminal_display.h"

#include <utility>

#include "console/host/file_descriptor.h"
#include "console/terminal/screen_layout.h"
#include "console/terminal/window_growth.h"

namespace console::terminal {

TerminalDisplay::TerminalDisplay(int terminal_fd, TerminalEntry entry, const TerminalModes& modes)
    : terminal_fd_(terminal_fd),
      entry_(std::move(entry)),
      modes_(modes),
      renderer_(entry_.codes, entry_.own_colours_are_white_on_black) {
  // Where the size is unknown, the window counts as exactly as large as the text screen.
  if (const auto size = window_size(terminal_fd_)) {
    window_rows_ = size->rows;
    window_columns_ = size->columns;
  }
}

void TerminalDisplay::present(const TextScreen& screen) {
  // Unchanged means the same screen object at the same generation and cursor visibility; even then
  // it is drawn again if the terminal was given back in between.
  const bool unchanged = latest_ && latest_source_ == &screen &&
                         latest_->generation() == screen.generation() &&
                         latest_->cursor_visible() == screen.cursor_visible();
  if (unchanged && taken_over_) {
    return;
  }
  latest_ = screen;
  latest_source_ = &screen;
  render();
}

// A terminal that went away shows nothing more; the keyboard sees it gone.
void TerminalDisplay::beep() { write_all(terminal_fd_, entry_.bell); }

void TerminalDisplay::resize(int rows, int columns) {
  window_rows_ = rows;
  window_columns_ = columns;
  renderer_.forget();
  if (latest_) {
    render();
  }
}

void TerminalDisplay::take_over() {
  modes_.use_unbuffered_input();
  write_all(terminal_fd_, take_over_text());
  renderer_.forget();
  taken_over_ = true;
}

std::string TerminalDisplay::take_over_text() const {
  return entry_.enter_full_screen + entry_.pc_cursor;
}

std::string TerminalDisplay::give_back_text() const {
  return entry_.codes.plain + entry_.codes.cursor_shown + entry_.own_cursor +
         entry_.leave_full_screen;
}

void TerminalDisplay::give_back() {
  if (!taken_over_) {
    return;
  }
  // Without an alternate screen, what follows starts below the screen.
  std::string text;
  // Rows count from 0, so in a 25-row window the cursor goes to row 24.
  if (entry_.leave_full_screen.empty() && entry_.codes.cursor_to) {
    text = entry_.codes.cursor_to(window_rows_ - 1, 0);
  }
  write_all(terminal_fd_, text + give_back_text());
  modes_.give_back();
  taken_over_ = false;
}

// Needs latest_ to be set: present() fills it first, and resize() calls this only when it holds a
// screen.
void TerminalDisplay::render() {
  if (!taken_over_) {
    take_over();
  }
  const bool fits = shows_screen(window_rows_, window_columns_);
  const ScreenPicture picture =
      fits ? screen_picture(*latest_, window_rows_, window_columns_, entry_.depth)
           : size_notice_picture(window_rows_, window_columns_, entry_.depth);
  write_all(terminal_fd_, renderer_.update(picture));
}

}  // namespace console::terminal
