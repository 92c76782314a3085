/*
 * Replays each key into a second copy of the editing rules and compares the result with the
 * painted screen, cell by cell. At each wait, check first finds which known field the cursor
 * stands in, then either feeds the previous key to the open entry or starts a new one. The open
 * entry is the state carried from wait to wait, so every key must arrive once and in order, with
 * restart before a new run. An empty string means that nothing was found wrong.
 */
#include "tests/faults/editor_watch.h"

#include <array>
#include <string_view>

namespace faults {
namespace {

struct KnownField {
  int label_row;
  int label_column;
  std::string_view label;
  // Initialised as length, row, column: {8, 11, 44} is eight cells on row 11 from column 44.
  FieldPlace field;
};

// clang-format off
constexpr std::array<KnownField, 4> kFields = {{
    {22, 23, "ENTER CHOICE :",      {2, 22, 38}},  // main menu
    {13, 23, "ENTER CHOICE :",      {1, 13, 38}},  // save on leaving
    {11, 23, "ENTER I.D. NUMBER :", {8, 11, 44}},  // score sheets
    {14, 15, "ENTER CHOICE : ",     {2, 14, 30}},  // data drive's option list
}};
// clang-format on
constexpr int kFieldForeground = 0;
constexpr int kFieldBackground = 14;

bool shows(const console::TextScreen& screen, int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (screen.cell(row, column + static_cast<int>(i)).code !=
        static_cast<unsigned char>(text[i])) {
      return false;
    }
  }
  return true;
}

std::string where(const FieldPlace& f) {
  return "field at row " + std::to_string(f.row) + ", column " + std::to_string(f.column) + ": ";
}

bool invariants_hold(const toolkit::LineEditRules& rules) {
  const int size = static_cast<int>(rules.text().size());
  const int cursor = rules.cursor_position();
  // The cursor counts from 1 and may stand one past the text, so a full field of 2 allows position
  // 3.
  return size <= rules.field_length() && size >= cursor - 1 && cursor >= 1 &&
         cursor <= rules.field_length() + 1;
}

std::string compare(const console::TextScreen& screen, const FieldPlace& f,
                    const toolkit::LineEditRules& rules) {
  if (!invariants_hold(rules)) {
    return where(f) + "the editing rules broke an invariant";
  }
  const std::string& text = rules.text();
  for (int i = 1; i <= f.length; ++i) {
    const console::Cell& cell = screen.cell(f.row, f.column + i - 1);
    const bool in_text = i <= static_cast<int>(text.size());
    const auto expected = static_cast<unsigned char>(in_text ? text[i - 1] : ' ');
    if (cell.code != expected || cell.foreground != kFieldForeground ||
        cell.background != kFieldBackground) {
      // Colours are compared too, so equal codes in this message mean that the colours differ.
      return where(f) + "cell " + std::to_string(i) + " shows code " + std::to_string(cell.code) +
             ", the text holds " + std::to_string(expected);
    }
  }
  // Position 1 is the field's first cell: in a field at column 38, position 3 belongs at column
  // 40.
  if (screen.cursor_column() != f.column + rules.cursor_position() - 1) {
    return where(f) + "cursor at column " + std::to_string(screen.cursor_column()) +
           ", cursor_position is " + std::to_string(rules.cursor_position());
  }
  return {};
}

}  // namespace

std::optional<FieldPlace> waiting_field(const console::TextScreen& screen, int timeout_ms) {
  if (timeout_ms >= 0) {
    return std::nullopt;  // a timed wait is a message's, never the editor's
  }
  for (const KnownField& k : kFields) {
    const FieldPlace& f = k.field;
    // The upper bound includes the column just after the field, where the cursor stands once the
    // field is full.
    if (shows(screen, k.label_row, k.label_column, k.label) && screen.cursor_row() == f.row &&
        screen.cursor_column() >= f.column && screen.cursor_column() <= f.column + f.length) {
      return f;
    }
  }
  return std::nullopt;
}

// An extended key read by a one-character wait (a prompt) leaves its scan
// code behind as an ordinary character, which the next entry may take
// before it waits, as the PC's keyboard buffer did.
void EditorWatch::start_with_held_back_code(const console::TextScreen& screen,
                                            const std::optional<console::Key>& previous) {
  if (!previous || !console::is_extended(*previous)) {
    return;
  }
  // Tried on a copy, so that the empty entry stays in place unless the screen already shows the
  // held-back character.
  WatchedEntry held{entry_->field, toolkit::LineEditRules(entry_->field.length)};
  if (!held.rules.press(console::ordinary_key((*previous)[1])).entry_ended &&
      compare(screen, held.field, held.rules).empty()) {
    entry_ = held;
  }
}

std::string EditorWatch::check(const console::TextScreen& screen,
                               const std::optional<console::Key>& previous, int timeout_ms) {
  const std::optional<FieldPlace> field = waiting_field(screen, timeout_ms);
  // The press changes the rules' text and cursor, so it runs once per key; a key that ends the
  // entry falls through to the branch that looks for the next field.
  if (entry_ && previous && !entry_->rules.press(*previous).entry_ended) {
    if (field != entry_->field) {
      return where(entry_->field) + "the entry ended without Enter, Tab or Esc";
    }
    ++editor_keys_checked;
  } else if (previous || !entry_) {
    entry_.reset();
    if (field) {
      entry_.emplace(WatchedEntry{*field, toolkit::LineEditRules(field->length)});
      start_with_held_back_code(screen, previous);
    }
  }
  return entry_ ? compare(screen, entry_->field, entry_->rules) : std::string();
}

}  // namespace faults
