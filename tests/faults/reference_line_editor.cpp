/*
 * Models a fixed-length entry field as a text and a 1-based cursor. press() sends extended keys to
 * extended(), returns false on Enter, Tab or Esc with the text untouched, and hands ordinary
 * characters to type(). For a field of at least one cell the cursor stays at most one past the
 * text, so the indexing by cursor_ - 1 stays in range.
 */
#include "tests/faults/reference_line_editor.h"

#include <algorithm>

namespace faults {

bool ReferenceLineEditor::press(const console::Key& key) {
  if (console::is_extended(key)) {
    extended(static_cast<unsigned char>(key[1]));
    return true;
  }
  auto code = static_cast<unsigned char>(key[0]);
  // Not limited to letters: 'a' (97) becomes 'A' (65), and '{' (123) becomes '['.
  if (code > 96) {
    code = static_cast<unsigned char>(code - 32);
  }
  const char c = static_cast<char>(code);
  if (c == console::key::enter || c == console::key::tab || c == console::key::escape) {
    return false;
  }
  if (c == console::key::backspace) {
    if (cursor_ > 1) {
      --cursor_;
      text_[cursor_ - 1] = ' ';
    }
    return true;
  }
  type(c);
  return true;
}

void ReferenceLineEditor::type(char c) {
  // One past the last cell means the field is full, and the character is dropped.
  if (cursor_ == field_.length + 1) {
    return;
  }
  if (cursor_ - 1 < static_cast<int>(text_.size())) {
    text_[cursor_ - 1] = c;
  } else {
    text_ += c;
  }
  ++cursor_;
}

void ReferenceLineEditor::extended(int scan_code) {
  const int size = static_cast<int>(text_.size());
  const bool on_text = size > 0 && cursor_ <= size;
  switch (scan_code) {
    case console::scan::right:
      if (cursor_ <= field_.length) {
        ++cursor_;
        // `size` predates the move: in a longer field, "AB" with the cursor at 2 becomes "AB "
        // with it at 3.
        if (size < cursor_ && size < field_.length) {
          text_ += ' ';
        }
      }
      break;
    case console::scan::left:
      cursor_ = std::max(1, cursor_ - 1);
      break;
    case console::scan::insert:
      if (on_text) {
        text_.insert(static_cast<std::size_t>(cursor_ - 1), 1, ' ');
        // A full field loses its last character: "ABCD" of length 4, cursor at 2, becomes "A BC".
        text_.resize(std::min(text_.size(), static_cast<std::size_t>(field_.length)));
      }
      break;
    case console::scan::del:
      if (on_text) {
        text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
      }
      break;
    case console::scan::home:
      cursor_ = 1;
      break;
    case console::scan::end:
      cursor_ = field_.length;
      text_.resize(static_cast<std::size_t>(field_.length), ' ');
      break;
    default:
      break;
  }
}

bool ReferenceLineEditor::invariants_hold() const {
  const int size = static_cast<int>(text_.size());
  return size <= field_.length && size >= cursor_ - 1 && cursor_ >= 1 &&
         cursor_ <= field_.length + 1;
}

}  // namespace faults
