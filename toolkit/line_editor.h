#pragma once

namespace toolkit {

struct Session;

// Reads one short typed answer in a fixed-width field. The results are the
// session's answer state: `answer`, `last_key` (Enter, Tab or Esc) and
// `answer_value`; the editor leaves `plain` on `background` set.
class LineEditor {
 public:
  explicit LineEditor(Session& session) : s_(session) {}

  void run(int field_length, int field_row, int field_column);

  int cursor_position() const { return cursor_position_; }

 private:
  void type_character(char c);
  void backspace();
  void extended_key(int scan_code);
  void redraw_text(bool clear_after);
  void move_to_cursor();

  Session& s_;
  int length_ = 0;
  int row_ = 1;
  int column_ = 1;
  int cursor_position_ = 1;
};

}  // namespace toolkit
