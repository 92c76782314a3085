#pragma once

#include <string>

#include "console/keyboard/key.h"

namespace faults {

// Where a line editor's field lies.
struct FieldPlace {
  int length = 0;
  int row = 0;
  int column = 0;
  friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
};

// The line editor's rules written out once more, plainly, to hold the real
// one to: the text and cursor that each key must give.
class ReferenceLineEditor {
 public:
  explicit ReferenceLineEditor(FieldPlace field) : field_(field) {}

  // Applies one key; false when the key ended the entry.
  bool press(const console::Key& key);

  const FieldPlace& field() const { return field_; }
  const std::string& text() const { return text_; }
  int cursor_position() const { return cursor_; }
  // The three invariants that hold after every key.
  bool invariants_hold() const;

 private:
  void extended(int scan_code);
  void type(char c);

  FieldPlace field_;
  std::string text_;
  int cursor_ = 1;
};

}  // namespace faults
