#include "toolkit/line_edit_rules.h"

#include <algorithm>
#include <utility>

#include "toolkit/key_folding.h"

namespace toolkit {
namespace {

KeyEffect repaint(int first_cell, int cells) { return {first_cell, cells, false}; }

}  // namespace

// A field has at least one cell, so that the cursor always has one to stand on.
LineEditRules::LineEditRules(int field_length, std::string initial_text)
    : length_(std::max(1, field_length)), text_(std::move(initial_text)) {
  if (text_.size() > static_cast<std::size_t>(length_)) {
    text_.resize(static_cast<std::size_t>(length_));
  }
  cursor_position_ = std::min(static_cast<int>(text_.size()) + 1, length_);
}

KeyEffect LineEditRules::press(const console::Key& key) {
  if (console::is_extended(key)) {
    return extended_key(static_cast<unsigned char>(key[1]));
  }
  if (key.empty()) {
    return {};
  }
  const char c = folded(key)[0];
  if (c == console::key::enter || c == console::key::tab || c == console::key::escape) {
    return {0, 0, true};
  }
  return c == console::key::backspace ? backspace() : type_character(c);
}

KeyEffect LineEditRules::type_character(char c) {
  if (cursor_position_ == length_ + 1) {
    return {};
  }
  const std::size_t at = cursor_position_ - 1;
  if (at < text_.size()) {
    text_[at] = c;
  } else {
    text_ += c;
  }
  return repaint(cursor_position_++, 1);
}

// The text keeps its length: the cell left of the cursor becomes a blank.
KeyEffect LineEditRules::backspace() {
  if (cursor_position_ == 1) {
    return {};
  }
  --cursor_position_;
  text_[cursor_position_ - 1] = ' ';
  return repaint(cursor_position_, 1);
}

bool LineEditRules::cursor_on_text() const {
  return !text_.empty() && cursor_position_ <= static_cast<int>(text_.size());
}

KeyEffect LineEditRules::extended_key(int scan_code) {
  switch (scan_code) {
    case console::scan::right:
      move_right();
      return {};
    case console::scan::left:
      cursor_position_ = std::max(1, cursor_position_ - 1);
      return {};
    case console::scan::insert:
      return cursor_on_text() ? insert_blank() : KeyEffect{};
    case console::scan::del:
      return cursor_on_text() ? delete_under_cursor() : KeyEffect{};
    case console::scan::home:
      cursor_position_ = 1;
      return {};
    case console::scan::end:
      cursor_position_ = length_;
      text_.resize(length_, ' ');
      return {};
    default:
      return {};
  }
}

// Every cell left of the cursor keeps a character: moving past the end of
// the text adds a blank, as long as the field has room for it.
void LineEditRules::move_right() {
  if (cursor_position_ == length_ + 1) {
    return;
  }
  ++cursor_position_;
  const int size = static_cast<int>(text_.size());
  if (size < cursor_position_ && size < length_) {
    text_ += ' ';
  }
}

// The last character falls off a full field.
KeyEffect LineEditRules::insert_blank() {
  text_.insert(cursor_position_ - 1, 1, ' ');
  text_.resize(std::min<std::size_t>(text_.size(), length_));
  return repaint(1, static_cast<int>(text_.size()));
}

KeyEffect LineEditRules::delete_under_cursor() {
  text_.erase(cursor_position_ - 1, 1);
  // One cell more: the one the last character has left.
  return repaint(1, static_cast<int>(text_.size()) + 1);
}

}  // namespace toolkit
