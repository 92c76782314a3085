#pragma once

#include <string>

#include "console/keyboard/key.h"

namespace toolkit {

// What one key did to an entry field: the cells whose look changed (to be
// painted again from the text, blanks beyond its end) and whether the key
// ended the entry.
struct KeyEffect {
  int first_changed_cell = 0;  // counted from 1; 0 when no cell changed
  int changed_cells = 0;
  bool entry_ended = false;

  friend bool operator==(const KeyEffect&, const KeyEffect&) = default;
};

// The editing rules of a fixed-width entry field, with no screen behind
// them: the text, the cursor cell (1 to length + 1) and what each key does
// to them. Typing overwrites; the text never grows beyond the field.
class LineEditRules {
 public:
  // The field may start with a text to be corrected (cut to the field),
  // the cursor after it.
  explicit LineEditRules(int field_length, std::string initial_text = {});

  KeyEffect press(const console::Key& key);

  const std::string& text() const { return text_; }
  int cursor_position() const { return cursor_position_; }
  int field_length() const { return length_; }

 private:
  KeyEffect type_character(char c);
  KeyEffect backspace();
  KeyEffect extended_key(int scan_code);
  void move_right();
  KeyEffect insert_blank();
  KeyEffect delete_under_cursor();
  bool cursor_on_text() const;

  int length_;
  std::string text_;
  int cursor_position_ = 1;
};

}  // namespace toolkit
