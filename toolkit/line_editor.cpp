/*
 * Connects the editing rules to the screen: each key goes to the rules, and only the cells they
 * report are repainted. The entry colours set before the loop stay in force for every repaint
 * until the entry ends.
 */
#include "toolkit/line_editor.h"

#include <string>

#include "console/numbers/number_forms.h"
#include "toolkit/screen_state.h"

namespace toolkit {

Entry LineEditor::run(int field_length, int field_row, int field_column,
                      std::string_view initial_text) {
  row_ = field_row;
  column_ = field_column;
  auto& c = s_.console;
  LineEditRules rules(field_length, std::string(initial_text));
  move_to_cell(1);
  c.set_colour(s_.colours.background, s_.colours.entry_background);
  std::string field = rules.text();
  // Uses the rules' length, not the argument, because the rules raise a length below 1 to 1.
  field.resize(static_cast<std::size_t>(rules.field_length()), ' ');
  c.put_text(field);
  for (;;) {
    move_to_cell(rules.cursor_position());
    c.set_cursor_visible(true);
    const console::Key key = c.next_key();
    const KeyEffect effect = rules.press(key);
    if (effect.entry_ended) {
      c.set_colour(s_.colours.plain, s_.colours.background);
      // The text keeps blanks added by cursor moves; after End it fills the whole field.
      return {rules.text(), key, console::number_value(rules.text())};
    }
    paint(rules, effect);
  }
}

// A cell beyond the end of the text shows a blank.
void LineEditor::paint(const LineEditRules& rules, const KeyEffect& effect) {
  if (effect.changed_cells == 0) {
    return;
  }
  const std::string& text = rules.text();
  const auto first = static_cast<std::size_t>(effect.first_changed_cell - 1);
  // Deleting B from "ABC" reports three cells from cell 1; the remaining "AC" is padded to "AC "
  // and wipes the old C.
  std::string cells = first < text.size() ? text.substr(first, effect.changed_cells) : "";
  cells.resize(effect.changed_cells, ' ');
  move_to_cell(effect.first_changed_cell);
  s_.console.put_text(cells);
}

void LineEditor::move_to_cell(int cell) { s_.console.move_cursor(row_, column_ + cell - 1); }

}  // namespace toolkit
