#pragma once

#include "toolkit/line_edit_rules.h"

namespace toolkit {

struct Session;

// Reads one short typed answer in a fixed-width field: it waits for keys,
// hands each to the editing rules and paints what they changed. The results
// are the session's answer state: `answer`, `last_key` (Enter, Tab or Esc)
// and `answer_value`; the editor leaves `plain` on `background` set.
class LineEditor {
 public:
  explicit LineEditor(Session& session) : s_(session) {}

  void run(int field_length, int field_row, int field_column);

 private:
  void paint(const LineEditRules& rules, const KeyEffect& effect);
  void move_to_cell(int cell);

  Session& s_;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace toolkit
