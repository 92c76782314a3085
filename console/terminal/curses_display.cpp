#include "console/terminal/curses_display.h"

#include <curses.h>

#include <string_view>

namespace console::terminal {
namespace {

constexpr std::string_view size_notice = "Please resize the terminal to 80 x 25";

int cell_index(int row, int column) { return (row - 1) * TextScreen::columns + (column - 1); }
int top_margin() { return (LINES - TextScreen::rows) / 2; }
int left_margin() { return (COLS - TextScreen::columns) / 2; }

attr_t attributes_of(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) {
    attributes |= A_BOLD;
  }
  if (look.blink) {
    attributes |= A_BLINK;
  }
  if (look.reverse) {
    attributes |= A_REVERSE;
  }
  return attributes;
}

}  // namespace

CursesDisplay::CursesDisplay(ColourDepth depth) : depth_(depth) {
  pairs_[0] = PairState::ready;  // set up with the terminal
  use_plain_background();
}

// Most of every screen is blank white on black; as the window's background
// it is also what the margins of a larger window and the size notice show.
void CursesDisplay::use_plain_background() {
  const CellLook look = cell_look(Cell{}, depth_);
  const wchar_t blank[] = {L' ', L'\0'};
  cchar_t background;
  setcchar(&background, blank, attributes_of(look), static_cast<short>(ready_pair(look)), nullptr);
  wbkgrndset(stdscr, &background);
}

void CursesDisplay::present(const TextScreen& screen) {
  const bool unchanged = latest_ && latest_source_ == &screen &&
                         latest_->generation() == screen.generation() &&
                         latest_->cursor_visible() == screen.cursor_visible();
  // After the terminal was given back, an update takes it over again.
  if (unchanged && isendwin() == FALSE) {
    return;
  }
  latest_ = screen;
  latest_source_ = &screen;
  render(*latest_);
}

void CursesDisplay::beep() { ::beep(); }

void CursesDisplay::resize(int rows, int columns) {
  resize_term(rows, columns);
  erase();
  clearok(curscr, TRUE);
  painted_valid_ = false;
  notice_shown_ = false;
  if (latest_) {
    render(*latest_);
  }
}

void CursesDisplay::render(const TextScreen& screen) {
  if (!fits()) {
    show_size_notice();
    return;
  }
  if (notice_shown_) {
    erase();
    notice_shown_ = false;
  }
  draw_changed_cells(screen);
  place_cursor(screen);
  wnoutrefresh(stdscr);
  doupdate();
}

bool CursesDisplay::fits() const {
  return LINES >= TextScreen::rows && COLS >= TextScreen::columns;
}

// The program goes on underneath; the model is drawn once the window is
// large enough again.
void CursesDisplay::show_size_notice() {
  if (notice_shown_) {
    return;
  }
  erase();
  mvaddnstr(0, 0, size_notice.data(), std::min<int>(COLS, static_cast<int>(size_notice.size())));
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  painted_valid_ = false;
  notice_shown_ = true;
}

void CursesDisplay::draw_changed_cells(const TextScreen& screen) {
  for (int row = 1; row <= TextScreen::rows; ++row) {
    Ink ink;
    for (int column = 1; column <= TextScreen::columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      Cell& painted = painted_[cell_index(row, column)];
      if (!painted_valid_ || cell != painted) {
        draw_cell(row, column, cell_look(cell, depth_, ink));
        painted = cell;
      }
      if (!shows_no_foreground(cell)) {
        ink = Ink{cell.foreground, cell.blink};
      }
    }
  }
  painted_valid_ = true;
}

void CursesDisplay::draw_cell(int row, int column, const CellLook& look) {
  const wchar_t text[] = {static_cast<wchar_t>(look.glyph), L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes_of(look), static_cast<short>(ready_pair(look)), nullptr);
  // The last cell of the window reports an error for the cursor that cannot
  // advance; the cell itself is written.
  mvwadd_wch(stdscr, top_margin() + row - 1, left_margin() + column - 1, &character);
}

void CursesDisplay::place_cursor(const TextScreen& screen) {
  wmove(stdscr, top_margin() + screen.cursor_row() - 1, left_margin() + screen.cursor_column() - 1);
  curs_set(screen.cursor_visible() ? 1 : 0);
}

// Pairs are set up on first use; a pair the terminal refuses falls back to
// pair 0, which is always readable, rather than to black on black.
int CursesDisplay::ready_pair(const CellLook& look) {
  PairState& state = pairs_[look.pair];
  if (state == PairState::unknown) {
    const bool ok = init_pair(static_cast<short>(look.pair), static_cast<short>(look.foreground),
                              static_cast<short>(look.background)) == OK;
    state = ok ? PairState::ready : PairState::failed;
  }
  return state == PairState::ready ? look.pair : 0;
}

}  // namespace console::terminal
