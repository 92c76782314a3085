#include "toolkit/line_editor.h"

#include <string>

#include "console/keyboard/key.h"
#include "console/numbers/number_forms.h"
#include "toolkit/key_folding.h"
#include "toolkit/session.h"

namespace toolkit {

void LineEditor::run(int field_length, int field_row, int field_column) {
  length_ = field_length;
  row_ = field_row;
  column_ = field_column;
  auto& c = s_.console;
  c.move_cursor(row_, column_);
  c.set_colour(s_.colours.background, s_.colours.entry_background);
  s_.answer.clear();
  c.put_text(std::string(length_, ' '));
  cursor_position_ = 1;
  for (;;) {
    move_to_cursor();
    c.set_cursor_visible(true);
    s_.last_key = c.next_key();
    if (console::is_extended(s_.last_key)) {
      extended_key(static_cast<unsigned char>(s_.last_key[1]));
      continue;
    }
    s_.last_key = folded(s_.last_key);
    const char key = s_.last_key[0];
    if (key == console::key::backspace) {
      backspace();
    } else if (key == console::key::enter || key == console::key::tab ||
               key == console::key::escape) {
      break;
    } else {
      type_character(key);
    }
  }
  s_.answer_value = console::number_value(s_.answer);
  c.set_colour(s_.colours.plain, s_.colours.background);
}

void LineEditor::move_to_cursor() { s_.console.move_cursor(row_, column_ + cursor_position_ - 1); }

void LineEditor::type_character(char c) {
  if (cursor_position_ == length_ + 1) {
    return;
  }
  std::string& text = s_.answer;
  const std::size_t at = cursor_position_ - 1;
  if (at < text.size()) {
    text[at] = c;
  } else {
    text += c;
  }
  s_.console.put_text(std::string(1, c));
  ++cursor_position_;
}

void LineEditor::backspace() {
  if (cursor_position_ == 1) {
    return;
  }
  --cursor_position_;
  move_to_cursor();
  s_.console.put_text(" ");
  s_.answer[cursor_position_ - 1] = ' ';
}

void LineEditor::extended_key(int scan_code) {
  std::string& text = s_.answer;
  const bool on_text = !text.empty() && cursor_position_ <= static_cast<int>(text.size());
  switch (scan_code) {
    case console::scan::right:
      if (cursor_position_ <= length_) {
        ++cursor_position_;
        if (static_cast<int>(text.size()) < cursor_position_ &&
            static_cast<int>(text.size()) < length_) {
          text += ' ';
        }
      }
      break;
    case console::scan::left:
      if (cursor_position_ > 1) {
        --cursor_position_;
      }
      break;
    case console::scan::insert:
      if (on_text) {
        text.insert(cursor_position_ - 1, 1, ' ');
        text.resize(std::min<std::size_t>(text.size(), length_));
        redraw_text(false);
      }
      break;
    case console::scan::del:
      if (on_text) {
        text.erase(cursor_position_ - 1, 1);
        redraw_text(true);
      }
      break;
    case console::scan::home:
      cursor_position_ = 1;
      break;
    case console::scan::end:
      cursor_position_ = length_;
      text.resize(length_, ' ');
      break;
    default:
      break;
  }
}

void LineEditor::redraw_text(bool clear_after) {
  s_.console.move_cursor(row_, column_);
  s_.console.put_text(clear_after ? s_.answer + " " : s_.answer);
}

}  // namespace toolkit
