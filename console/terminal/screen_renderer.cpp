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

// A blank whose ink does not show: any pen with its background draws it,
// so the pen in force is kept.
bool shows_no_ink(const CellLook& look) { return look.ink_unseen && is_blank(look); }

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

void ScreenRenderer::forget() { state_ = {}; }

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

std::optional<CellLook>& ScreenRenderer::shown_at(int row, int column) {
  return state_.cells[static_cast<std::size_t>(row * state_.columns + column)];
}

const std::optional<CellLook>& ScreenRenderer::shown_at(int row, int column) const {
  return state_.cells[static_cast<std::size_t>(row * state_.columns + column)];
}

bool ScreenRenderer::changed(const ScreenPicture& wanted, int row, int column) const {
  const auto& shown = shown_at(row, column);
  return !shown || !looks_alike(*shown, wanted.at(row, column));
}

// Sends what `first` sends or what `second` does from the same state,
// whichever is shorter (the first where they are alike), and keeps the
// state it leaves.
void ScreenRenderer::keep_shorter(const std::function<void()>& first,
                                  const std::function<void()>& second) {
  const TerminalState start = state_;
  const std::size_t mark = out_.size();
  first();
  TerminalState after_first = std::move(state_);
  std::string first_text = out_.substr(mark);
  state_ = start;
  out_.resize(mark);
  second();
  if (out_.size() - mark >= first_text.size()) {
    state_ = std::move(after_first);
    out_.resize(mark);
    out_ += first_text;
  }
}

std::string ScreenRenderer::update(const ScreenPicture& wanted) {
  out_.clear();
  if (state_.cells.empty() || state_.rows != wanted.rows || state_.columns != wanted.columns) {
    redraw(wanted);
  } else if (codes_.clear_screen.empty()) {
    draw_changes(wanted);
    place_cursor(wanted);
  } else {
    keep_shorter(
        [&] {
          draw_changes(wanted);
          place_cursor(wanted);
        },
        [&] { redraw(wanted); });
  }
  return std::move(out_);
}

void ScreenRenderer::redraw(const ScreenPicture& wanted) {
  start_afresh(wanted);
  draw_changes(wanted);
  place_cursor(wanted);
}

// Clears in the colours of the commonest blank where the entry clears in
// colour, else in the terminal's own, so that only the other cells need
// sending.
void ScreenRenderer::start_afresh(const ScreenPicture& wanted) {
  state_.rows = wanted.rows;
  state_.columns = wanted.columns;
  state_.cells.assign(static_cast<std::size_t>(state_.rows * state_.columns), std::nullopt);
  CellLook blank;
  blank.own_colours = true;
  blank.ink_unseen = true;
  if (codes_.clears_in_colour) {
    blank = commonest_blank(wanted);
  }
  use_pen(pen_of(blank));
  if (codes_.clear_screen.empty()) {
    return;
  }
  out_ += codes_.clear_screen;
  state_.cursor_row = 0;
  state_.cursor_column = 0;
  std::fill(state_.cells.begin(), state_.cells.end(), blank);
}

void ScreenRenderer::draw_changes(const ScreenPicture& wanted) {
  for (int row = 0; row < state_.rows; ++row) {
    draw_row_changes(wanted, row);
  }
}

// A run of changed cells that are to be one blank goes out as an erase
// where that is shorter than writing the cells of the run that changed.
void ScreenRenderer::draw_row_changes(const ScreenPicture& wanted, int row) {
  for (int column = 0; column < state_.columns; ++column) {
    if (!changed(wanted, row, column)) {
      continue;
    }
    const int run = blank_run(wanted, row, column);
    if (run < 2) {
      draw_cell(wanted, row, column);
      continue;
    }
    keep_shorter([&] { draw_changed_cells(wanted, row, column, column + run); },
                 [&] { erase(wanted, row, column, run); });
    column += run - 1;
  }
}

void ScreenRenderer::draw_changed_cells(const ScreenPicture& wanted, int row, int first, int end) {
  for (int column = first; column < end; ++column) {
    if (changed(wanted, row, column)) {
      draw_cell(wanted, row, column);
    }
  }
}

// How many cells from `column` on are to look like its blank and can be
// erased at once: to the row's end where the entry erases to it, else as
// many as it erases by count; 0 where none can.
int ScreenRenderer::blank_run(const ScreenPicture& wanted, int row, int column) const {
  const CellLook& blank = wanted.at(row, column);
  if (!is_blank(blank) || blank.reverse || !erased_look(blank)) {
    return 0;
  }
  int end = column + 1;
  while (end < state_.columns && looks_alike(blank, wanted.at(row, end))) {
    ++end;
  }
  if (end == state_.columns && !codes_.clear_to_line_end.empty()) {
    return end - column;
  }
  return codes_.erase_characters ? end - column : 0;
}

// What erased cells show, where that looks like `blank`: the pen's
// background where the entry erases in colour, else the terminal's own.
std::optional<CellLook> ScreenRenderer::erased_look(const CellLook& blank) const {
  if (codes_.clears_in_colour) {
    return blank;
  }
  CellLook own;
  own.own_colours = true;
  own.ink_unseen = true;
  return looks_alike(own, blank) ? std::optional<CellLook>(own) : std::nullopt;
}

void ScreenRenderer::erase(const ScreenPicture& wanted, int row, int column, int count) {
  const CellLook& blank = wanted.at(row, column);
  const CellLook erased = *erased_look(blank);
  move_to(wanted, row, column);
  // Where the entry does not erase in colour the terminal may all the same:
  // the pen then has the colours the erase is to leave.
  const CellLook& pen_look = codes_.clears_in_colour ? blank : erased;
  if (!state_.pen || !pen_draws(*state_.pen, pen_look)) {
    use_pen(pen_of(pen_look));
  }
  const bool to_line_end = column + count == state_.columns && !codes_.clear_to_line_end.empty();
  out_ += to_line_end ? codes_.clear_to_line_end : codes_.erase_characters(count);
  for (int c = column; c < column + count; ++c) {
    shown_at(row, c) = erased;
  }
}

void ScreenRenderer::draw_cell(const ScreenPicture& wanted, int row, int column) {
  const CellLook& look = wanted.at(row, column);
  auto& shown = shown_at(row, column);
  const bool last_cell = row == state_.rows - 1 && column == state_.columns - 1;
  if (last_cell && !codes_.waits_at_last_column) {
    shown = look;  // writing it would scroll the window
    return;
  }
  move_to(wanted, row, column);
  if (!state_.pen || !pen_draws(*state_.pen, look)) {
    use_pen(pen_of(look));
  }
  cp437::append_utf8(out_, look.glyph);
  shown = look;
  if (column + 1 < state_.columns) {
    state_.cursor_column = column + 1;
  } else {
    state_.cursor_row.reset();  // waiting to wrap: where it stands depends on the terminal
    state_.cursor_column.reset();
  }
}

void ScreenRenderer::move_to(const ScreenPicture& wanted, int row, int column) {
  if (state_.cursor_row == row && state_.cursor_column == column) {
    return;
  }
  std::string best;
  if (state_.cursor_row == row && state_.cursor_column) {
    const int from = *state_.cursor_column;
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
  state_.cursor_row = row;
  state_.cursor_column = column;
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
  for (int c = *state_.cursor_column; c < column; ++c) {
    const auto& shown = shown_at(row, c);
    if (!shown || !looks_alike(*shown, wanted.at(row, c)) || !state_.pen ||
        !pen_draws(*state_.pen, *shown)) {
      return {};
    }
    cp437::append_utf8(text, shown->glyph);
  }
  return text;
}

void ScreenRenderer::use_pen(const Pen& pen) {
  if (state_.pen == pen) {
    return;
  }
  Pen from = state_.pen.value_or(Pen{});
  const bool attribute_off =
      (from.bold && !pen.bold) || (from.blink && !pen.blink) || (from.reverse && !pen.reverse);
  const bool colours_off = pen.own_colours && !from.own_colours && codes_.own_colours.empty();
  if (!state_.pen || attribute_off || colours_off) {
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
  state_.pen = pen;
}

// The cursor where the screen has it, and the pen of its cell in force:
// the next key typed there then costs only its character.
void ScreenRenderer::place_cursor(const ScreenPicture& wanted) {
  if (!wanted.cursor_visible) {
    if (state_.cursor_visible != false) {
      out_ += codes_.cursor_hidden;
      state_.cursor_visible = false;
    }
    return;
  }
  move_to(wanted, wanted.cursor_row, wanted.cursor_column);
  if (state_.cursor_visible != true) {
    out_ += codes_.cursor_shown;
    state_.cursor_visible = true;
  }
  const CellLook& under_cursor = wanted.at(wanted.cursor_row, wanted.cursor_column);
  if (!state_.pen || !pen_draws(*state_.pen, under_cursor)) {
    use_pen(pen_of(under_cursor));
  }
}

}  // namespace console::terminal
