#pragma once

#include <optional>
#include <string>

#include "console/keyboard/key.h"
#include "console/screen/text_screen.h"
#include "tests/faults/reference_line_editor.h"

namespace faults {

// Looks at the screen at every key wait. While a line editor waits, its
// field must show what the reference editor holds after the same keys,
// with the cursor where the reference has it; the program's answer itself
// is out of sight, so the field stands in for it.
class EditorWatch {
 public:
  // The first wait of a new run of the program.
  void restart() { editor_.reset(); }
  // An empty result when all is well, else what is wrong.
  std::string check(const console::TextScreen& screen, const std::optional<console::Key>& previous,
                    int timeout_ms);

  long long editor_keys_checked = 0;

 private:
  void start_with_held_back_code(const console::TextScreen& screen,
                                 const std::optional<console::Key>& previous);

  std::optional<ReferenceLineEditor> editor_;
};

// The field of the line editor waiting on this screen, if one is.
std::optional<FieldPlace> waiting_field(const console::TextScreen& screen, int timeout_ms);

}  // namespace faults
