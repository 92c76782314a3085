/*
 * Replaces the first and last name in the score file of the table's selected row. The file's bytes
 * are read first and its record after them, both names are edited on the message row, and the new
 * bytes are built from those first read. A second read just before the write must give the same
 * bytes, so a change made while the teacher typed stops the correction. Each return before that
 * write leaves the disk as it was.
 */
#include "gradora_class/name_correction.h"

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keyboard/key.h"
#include "console/screen/codepage437.h"
#include "gradora_class/class_table.h"
#include "gradora_class/class_table_screen.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/listed_score_files.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/score_file_names.h"
#include "toolkit/line_editor.h"

namespace gradora {
namespace {

// The quiz's own field length for a name.
constexpr int kNameLength = 20;

void say(GradoraState& g, std::string_view cp437_text) {
  show_table_message(g.console(), g.ui.colours, cp437_text);
}

// What the teacher made of one name; none when it is left as it was (its
// bytes are then kept, a letter the code page lacks included), or when
// the entry was cancelled.
struct NameEntry {
  // Tested before the other field, which is empty both for a cancelled entry and for a name left
  // as it was.
  bool cancelled = false;
  std::optional<std::string> changed;
};

// The field starts one blank past the label: "LAST NAME :" has 11 characters, so its column is 2 +
// 11 + 1 = 14.
NameEntry edit_name(GradoraState& g, std::string_view label, const std::string& utf8_name) {
  auto& c = g.console();
  const std::string shown = console::cp437::from_utf8(utf8_name);
  say(g, "");
  c.set_colour(g.ui.colours.text, g.ui.colours.background);
  c.move_cursor(class_screen::message_row, 2);
  c.put_text(label);
  const int column = 2 + static_cast<int>(label.size()) + 1;
  const toolkit::Entry entry =
      toolkit::LineEditor(g.ui).run(kNameLength, class_screen::message_row, column, shown);
  c.set_cursor_visible(false);
  if (console::is_key(entry.ended_by, console::key::escape)) {
    return {true, std::nullopt};
  }
  // The editor blanks what Backspace erases; the quiz keeps no trailing blank.
  std::string typed = entry.text;
  // A name of nothing but blanks ends as an empty string, which counts as a change and not as a
  // cancel.
  while (!typed.empty() && typed.back() == ' ') {
    typed.pop_back();
  }
  if (typed == shown) {
    return {};
  }
  return {false, typed};
}

// A name with a letter outside code page 437 shows that letter as "?":
// changed, the "?" would be written in its place.
bool loses_a_letter(const std::string& utf8_name, const std::optional<std::string>& changed) {
  // With "Łukasz", shown as "?ukasz", an edit to "?ucas" is refused, while "Lucas" passes because
  // no "?" is left in it.
  return changed && console::cp437::to_utf8(console::cp437::from_utf8(utf8_name)) != utf8_name &&
         changed->find('?') != std::string::npos;
}

std::optional<std::string> read_bytes(GradoraState& g, const std::string& path) {
  try {
    return g.console().read_whole_file(path);
  } catch (const console::ConsoleError& e) {
    say(g, console::cp437::from_utf8(describe_error(e)));
    return std::nullopt;
  }
}

bool write_bytes(GradoraState& g, const std::string& path, const std::string& bytes) {
  try {
    g.console().replace_whole_file(path, bytes);
    return true;
  } catch (const console::ConsoleError& e) {
    say(g, "NOT WRITTEN: " + console::cp437::from_utf8(describe_error(e)));
    return false;
  }
}

// Has to build the name just as the row does, since the two are compared before any editing.
std::string shown_name(const ScoreRecord& r) {
  return r.first_name.empty() ? r.last_name : r.last_name + ", " + r.first_name;
}

}  // namespace

void correct_selected_name(GradoraState& g, ClassTable& table) {
  const ClassRow* row = table.selected();
  if (!row || !row->readable()) {
    return;
  }
  const std::string file_name(row->file_name());
  const std::string path = full_path(g, file_name);
  // Taken before the record is parsed: a change between these two reads then fails the comparison
  // made before the write.
  const std::optional<std::string> before = read_bytes(g, path);
  if (!before) {
    return;
  }
  const ListedRead read = read_listed_score_file_or_error(g, file_name);
  if (!read.record || shown_name(*read.record) != row->name()) {
    say(g, "THE FILE CHANGED SINCE IT WAS READ: NOTHING WRITTEN");
    return;
  }
  const ScoreRecord& record = *read.record;
  const NameEntry last = edit_name(g, "LAST NAME :", record.last_name);
  if (last.cancelled) {
    say(g, "");
    return;
  }
  const NameEntry first = edit_name(g, "FIRST NAME :", record.first_name);
  // Esc here drops an already accepted last name too, as nothing has been written yet.
  if (first.cancelled) {
    say(g, "");
    return;
  }
  if (!last.changed && !first.changed) {
    say(g, "NAME UNCHANGED");
    return;
  }
  if (loses_a_letter(record.last_name, last.changed) ||
      loses_a_letter(record.first_name, first.changed)) {
    say(g, "NOT WRITTEN: A LETTER OF THE NAME IS NOT IN THE PC'S CHARACTER SET");
    return;
  }
  const std::optional<std::string> after =
      with_names_replaced(*before, last.changed, first.changed);
  if (!after) {
    say(g, "NOT WRITTEN: A NAME CANNOT HOLD \"");
    return;
  }
  const std::optional<std::string> now = read_bytes(g, path);
  if (!now || *now != *before) {
    say(g, "THE FILE CHANGED SINCE IT WAS READ: NOTHING WRITTEN");
    return;
  }
  if (!write_bytes(g, path, *after)) {
    return;
  }
  const std::uint16_t exam = row->exam_number();
  // The row is rebuilt from the file as it now stands. If that read fails the old row stays,
  // though the name on disk is corrected.
  if (const ListedRead corrected = read_listed_score_file_or_error(g, file_name);
      corrected.record) {
    table.replace_selected(ClassRow::of_record(file_name, *corrected.record, exam));
  }
  say(g, "NAME CORRECTED");
}

}  // namespace gradora
