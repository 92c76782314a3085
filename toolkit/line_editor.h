#pragma once

#include <string>
#include <string_view>

#include "console/keyboard/key.h"
#include "toolkit/line_edit_rules.h"

namespace toolkit {

struct ScreenState;

// What one entry ended with.
struct Entry {
  std::string text;
  console::Key ended_by;  // Enter, Tab or Esc
  float value = 0.0f;     // the number the text begins with
};

// Reads one short typed answer in a fixed-width field: it waits for keys,
// hands each to the editing rules and paints what they changed. It returns
// the entry, and leaves `plain` on `background` set.
class LineEditor {
 public:
  explicit LineEditor(ScreenState& screen) : s_(screen) {}

  // The field starts with `initial_text` where one is given.
  Entry run(int field_length, int field_row, int field_column, std::string_view initial_text = {});

 private:
  void paint(const LineEditRules& rules, const KeyEffect& effect);
  void move_to_cell(int cell);

  ScreenState& s_;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace toolkit
