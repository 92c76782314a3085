#pragma once

#include <optional>
#include <string>

#include "console/keyboard/key.h"
#include "console/screen/text_screen.h"
#include "toolkit/line_edit_rules.h"

namespace faults {

// Where a line editor's field lies.
struct FieldPlace {
  int length = 0;
  int row = 0;
  int column = 0;
  friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
};

// Looks at the screen at every key wait. While a line editor waits, its
// painted field must show the text of the editing rules after the same
// keys, with the cursor where the rules have it: the runner paints only
// what the rules report changed, so a change it misses, or paints wrongly,
// shows here. The program's answer itself is out of sight; the field
// stands in for it.
class EditorWatch {
 public:
  // The first wait of a new run of the program.
  void restart() { entry_.reset(); }
  // An empty result when all is well, else what is wrong.
  std::string check(const console::TextScreen& screen, const std::optional<console::Key>& previous,
                    int timeout_ms);

  long long editor_keys_checked = 0;

 private:
  void start_with_held_back_code(const console::TextScreen& screen,
                                 const std::optional<console::Key>& previous);

  struct WatchedEntry {
    FieldPlace field;
    toolkit::LineEditRules rules;
  };
  std::optional<WatchedEntry> entry_;
};

// The field of the line editor waiting on this screen, if one is.
std::optional<FieldPlace> waiting_field(const console::TextScreen& screen, int timeout_ms);

}  // namespace faults
