#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/cell_look.h"
#include "console/terminal/screen_picture.h"
#include "console/terminal/terminal_codes.h"

namespace console::terminal {

// The colours and attributes in force on the terminal.
struct Pen {
  bool own_colours = true;  // the terminal's own, fore- and background
  TerminalColour foreground = 7;
  TerminalColour background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  friend bool operator==(const Pen&, const Pen&) = default;
};

// Turns pictures into the terminal's control texts. It keeps what the
// terminal shows, and sends only the cells that changed, each cursor move
// and colour change the shortest the entry offers; runs of blanks erased
// and the screen cleared first where the entry can and that is shorter;
// the colours stay set after an update.
class ScreenRenderer {
 public:
  // `own_colours_are_white_on_black`: the terminal's own colours are the
  // palette's white on black, so a look in those is drawn in them, and a
  // blank in them is a blank on black.
  ScreenRenderer(TerminalCodes codes, bool own_colours_are_white_on_black);

  // The terminal shows something unknown (taken over, resized): the next
  // update clears it and draws everything.
  void forget();
  std::string update(const ScreenPicture& wanted);

  Pen pen_of(const CellLook& look) const;
  // Whether `pen` draws `look` as it should look.
  bool pen_draws(const Pen& pen, const CellLook& look) const;
  // Whether a cell that shows `shown` looks like `wanted`.
  bool looks_alike(const CellLook& shown, const CellLook& wanted) const;

 private:
  // What the terminal shows, as far as it is known.
  struct TerminalState {
    int rows = 0;
    int columns = 0;
    std::vector<std::optional<CellLook>> cells;
    std::optional<Pen> pen;
    std::optional<int> cursor_row;
    std::optional<int> cursor_column;
    std::optional<bool> cursor_visible;
  };

  bool same_background(const Pen& a, const Pen& b) const;
  std::optional<CellLook>& shown_at(int row, int column);
  const std::optional<CellLook>& shown_at(int row, int column) const;
  bool changed(const ScreenPicture& wanted, int row, int column) const;
  void keep_shorter(const std::function<void()>& first, const std::function<void()>& second);
  void redraw(const ScreenPicture& wanted);
  void start_afresh(const ScreenPicture& wanted);
  void draw_changes(const ScreenPicture& wanted);
  void draw_row_changes(const ScreenPicture& wanted, int row);
  void draw_changed_cells(const ScreenPicture& wanted, int row, int first, int end);
  int blank_run(const ScreenPicture& wanted, int row, int column) const;
  std::optional<CellLook> erased_look(const CellLook& blank) const;
  void erase(const ScreenPicture& wanted, int row, int column, int count);
  void draw_cell(const ScreenPicture& wanted, int row, int column);
  void move_to(const ScreenPicture& wanted, int row, int column);
  std::string from_line_start(int column) const;
  std::string overwrite_to(const ScreenPicture& wanted, int row, int column) const;
  void use_pen(const Pen& pen);
  void place_cursor(const ScreenPicture& wanted);

  TerminalCodes codes_;
  bool own_colours_are_white_on_black_;
  TerminalState state_;
  std::string out_;
};

}  // namespace console::terminal
