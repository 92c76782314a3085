#include "console/terminal/screen_renderer.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "console/screen/codepage437.h"

namespace console::terminal {
namespace {

constexpr TerminalColour palette_black = 0;
constexpr TerminalColour palette_white = 7;

bool is_blank(const CellLook& look) { return look.glyph == U' '; }

// A blank on black shows no foreground: any pen with that background
// draws it, so the pen in force is kept (a blank on a colour keeps its own
// ink, for terminals that draw the cursor by swapping a cell's colours).
bool shows_no_ink(const CellLook& look) {
  return is_blank(look) && !look.reverse && look.background == 0;
}

// The blank that most cells show: what clearing the screen should leave.
CellLook commonest_blank(const ScreenPicture& picture) {
  std::map<std::tuple<bool, TerminalColour, TerminalColour, bool>, int> counts;
  CellLook commonest;
  int best = 0;
  for (const CellLook& look : picture.cells) {
    if (!is_blank(look) || look.reverse) {
      continue;
    }
    const int count = ++counts[{look.own_colours, look.foreground, look.background, look.bold}];
    if (count > best) {
      best = count;
      commonest = look;
      commonest.blink = false;
    }
  }
  return commonest;
}

void keep_shortest(std::string& best, std::string candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) {
    best = std::move(candidate);
  }
}

std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) {
    result += text;
  }
  return result;
}

// A step of a few columns as single steps, when the entry has them.
std::string single_steps(const std::string& step, int count) {
  constexpr int most_steps = 4;
  return step.empty() || count > most_steps ? std::string() : repeated(step, count);
}

std::string call(const std::function<std::string(int)>& code, int value) {
  return code ? code(value) : std::string();
}

}  // namespace

ScreenRenderer::ScreenRenderer(TerminalCodes codes, bool own_colours_are_white_on_black)
    : codes_(std::move(codes)), own_colours_are_white_on_black_(own_colours_are_white_on_black) {}

void ScreenRenderer::forget() {
  shown_.clear();
  rows_ = 0;
  columns_ = 0;
  pen_.reset();
  cursor_row_.reset();
  cursor_column_.reset();
  cursor_visible_.reset();
}

bool ScreenRenderer::same_background(const Pen& a, const Pen& b) const {
  const auto background = [this](const Pen& pen) -> std::int64_t {
    if (!pen.own_colours) {
      return pen.background;
    }
    return own_colours_are_white_on_black_ ? palette_black : -1;  // -1: not known
  };
  return background(a) == background(b) && a.reverse == b.reverse;
}

bool ScreenRenderer::pen_draws(const Pen& pen, const CellLook& look) const {
  const Pen own = pen_of(look);
  return pen == own || (shows_no_ink(look) && same_background(pen, own));
}

bool ScreenRenderer::looks_alike(const CellLook& shown, const CellLook& wanted) const {
  if (shown == wanted) {
    return true;
  }
  return shows_no_ink(wanted) && shows_no_ink(shown) &&
         same_background(pen_of(shown), pen_of(wanted));
}

Pen ScreenRenderer::pen_of(const CellLook& look) const {
  Pen pen;
  pen.own_colours =
      look.own_colours || (own_colours_are_white_on_black_ && look.foreground == palette_white &&
                           look.background == palette_black);
  if (!pen.own_colours) {
    pen.foreground = look.foreground;
    pen.background = look.background;
  }
  pen.bold = look.bold;
  pen.blink = look.blink;
  pen.reverse = look.reverse;
  return pen;
}

std::string ScreenRenderer::update(const ScreenPicture& wanted) {
  out_.clear();
  if (shown_.empty() || rows_ != wanted.rows || columns_ != wanted.columns) {
    start_afresh(wanted);
  }
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const auto& shown = shown_[static_cast<std::size_t>(row * columns_ + column)];
      if (!shown || !looks_alike(*shown, wanted.at(row, column))) {
        draw_cell(wanted, row, column);
      }
    }
  }
  place_cursor(wanted);
  return std::move(out_);
}

// Clears in the colours of the commonest blank where the entry clears in
// colour, so that only the other cells need sending.
void ScreenRenderer::start_afresh(const ScreenPicture& wanted) {
  rows_ = wanted.rows;
  columns_ = wanted.columns;
  shown_.assign(static_cast<std::size_t>(rows_ * columns_), std::nullopt);
  const CellLook blank = codes_.clears_in_colour ? commonest_blank(wanted) : CellLook{};
  use_pen(pen_of(blank));
  if (codes_.clear_screen.empty()) {
    return;
  }
  out_ += codes_.clear_screen;
  cursor_row_ = 0;
  cursor_column_ = 0;
  if (codes_.clears_in_colour || pen_of(blank).own_colours) {
    std::fill(shown_.begin(), shown_.end(), blank);
  }
}

void ScreenRenderer::draw_cell(const ScreenPicture& wanted, int row, int column) {
  const CellLook& look = wanted.at(row, column);
  auto& shown = shown_[static_cast<std::size_t>(row * columns_ + column)];
  const bool last_cell = row == rows_ - 1 && column == columns_ - 1;
  if (last_cell && !codes_.waits_at_last_column) {
    shown = look;  // writing it would scroll the window
    return;
  }
  move_to(wanted, row, column);
  if (!pen_ || !pen_draws(*pen_, look)) {
    use_pen(pen_of(look));
  }
  cp437::append_utf8(out_, look.glyph);
  shown = look;
  if (column + 1 < columns_) {
    cursor_column_ = column + 1;
  } else {
    cursor_row_.reset();  // waiting to wrap: where it stands depends on the terminal
    cursor_column_.reset();
  }
}

void ScreenRenderer::move_to(const ScreenPicture& wanted, int row, int column) {
  if (cursor_row_ == row && cursor_column_ == column) {
    return;
  }
  std::string best;
  if (cursor_row_ == row && cursor_column_) {
    const int from = *cursor_column_;
    if (column > from) {
      keep_shortest(best, overwrite_to(wanted, row, column));
      keep_shortest(best, call(codes_.right_by, column - from));
      keep_shortest(best, single_steps(codes_.cursor_right, column - from));
    } else {
      keep_shortest(best, call(codes_.left_by, from - column));
      keep_shortest(best, single_steps(codes_.cursor_left, from - column));
    }
    keep_shortest(best, call(codes_.column_to, column));
    keep_shortest(best, from_line_start(column));
  }
  if (codes_.cursor_to) {
    keep_shortest(best, codes_.cursor_to(row, column));
  }
  out_ += best;
  cursor_row_ = row;
  cursor_column_ = column;
}

// A carriage return, then a step right where the column is not the first;
// empty where the entry cannot make the step.
std::string ScreenRenderer::from_line_start(int column) const {
  if (codes_.carriage_return.empty()) {
    return {};
  }
  if (column == 0) {
    return codes_.carriage_return;
  }
  std::string step = call(codes_.right_by, column);
  keep_shortest(step, single_steps(codes_.cursor_right, column));
  return step.empty() ? std::string() : codes_.carriage_return + step;
}

// Writing again what the cells up to `column` already show moves the
// cursor there too, when they are in the pen in force.
std::string ScreenRenderer::overwrite_to(const ScreenPicture& wanted, int row, int column) const {
  std::string text;
  for (int c = *cursor_column_; c < column; ++c) {
    const auto& shown = shown_[static_cast<std::size_t>(row * columns_ + c)];
    if (!shown || !looks_alike(*shown, wanted.at(row, c)) || !pen_ || !pen_draws(*pen_, *shown)) {
      return {};
    }
    cp437::append_utf8(text, shown->glyph);
  }
  return text;
}

void ScreenRenderer::use_pen(const Pen& pen) {
  if (pen_ == pen) {
    return;
  }
  Pen from = pen_.value_or(Pen{});
  const bool attribute_off =
      (from.bold && !pen.bold) || (from.blink && !pen.blink) || (from.reverse && !pen.reverse);
  const bool colours_off = pen.own_colours && !from.own_colours && codes_.own_colours.empty();
  if (!pen_ || attribute_off || colours_off) {
    out_ += codes_.plain;
    from = Pen{};
  }
  if (pen.bold && !from.bold) {
    out_ += codes_.bold;
  }
  if (pen.blink && !from.blink) {
    out_ += codes_.blink;
  }
  if (pen.reverse && !from.reverse) {
    out_ += codes_.reverse;
  }
  if (pen.own_colours) {
    if (!from.own_colours) {
      out_ += codes_.own_colours;
    }
  } else {
    if (from.own_colours || from.foreground != pen.foreground) {
      out_ += call(codes_.foreground, pen.foreground);
    }
    if (from.own_colours || from.background != pen.background) {
      out_ += call(codes_.background, pen.background);
    }
  }
  pen_ = pen;
}

// The cursor where the screen has it, and the pen of its cell in force:
// the next key typed there then costs only its character.
void ScreenRenderer::place_cursor(const ScreenPicture& wanted) {
  if (!wanted.cursor_visible) {
    if (cursor_visible_ != false) {
      out_ += codes_.cursor_hidden;
      cursor_visible_ = false;
    }
    return;
  }
  move_to(wanted, wanted.cursor_row, wanted.cursor_column);
  if (cursor_visible_ != true) {
    out_ += codes_.cursor_shown;
    cursor_visible_ = true;
  }
  const CellLook& under_cursor = wanted.at(wanted.cursor_row, wanted.cursor_column);
  if (!pen_ || !pen_draws(*pen_, under_cursor)) {
    use_pen(pen_of(under_cursor));
  }
}

}  // namespace console::terminal
