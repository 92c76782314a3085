/*
 * Draws a numbered list at positions taken from the current panel, then reopens the entry field
 * until Esc or an accepted number ends it. The panel must be set before run(), which draws the
 * list only once.
 */
#include "toolkit/option_list.h"

#include <algorithm>

#include "console/keyboard/key.h"
#include "console/numbers/number_forms.h"
#include "toolkit/line_editor.h"
#include "toolkit/message_line.h"
#include "toolkit/screen_state.h"

namespace toolkit {
namespace {

constexpr int kItemOffset = 6;    // item texts start this far right of the left edge
constexpr int kFieldOffset = 15;  // and the entry field this far
constexpr int kFieldLength = 2;

}  // namespace

void OptionList::draw() {
  auto& c = s_.console;
  const FramedPanel& p = s_.panel;
  c.move_cursor(p.top_row - 2, centred_column(title_));
  c.put_text(title_);
  // Height 7 leaves room for four items, on rows top + 2 to top + 5; below height 4 none is drawn.
  const int choices = std::clamp(p.height - 3, 0, static_cast<int>(items_.size()));
  for (int k = 1; k <= choices; ++k) {
    c.move_cursor(p.top_row + 1 + k, p.left_column + 1);
    const std::string label = console::number_text(static_cast<float>(k)) + ".";
    c.put_text(label);
    const int written = static_cast<int>(label.size());
    // Blanks up to the item text: a three-character label gets two.
    c.put_text(std::string(std::max(0, kItemOffset - 1 - written), ' '));
    c.move_cursor(p.top_row + 1 + k, p.left_column + kItemOffset);
    c.put_text(items_[k - 1]);
  }
  c.move_cursor(p.top_row + p.height, p.left_column + 2);
  c.put_line("PRESS [ESC] TO EXIT");
  c.move_cursor(p.top_row + p.height + 4, p.left_column);
  // These 15 characters match kFieldOffset, so the field starts right behind them; change both
  // together.
  c.put_text("ENTER CHOICE : ");
}

Entry OptionList::run() {
  draw();
  const FramedPanel& p = s_.panel;
  LineEditor editor(s_);
  for (;;) {
    Entry entry = editor.run(kFieldLength, p.top_row + p.height + 4, p.left_column + kFieldOffset);
    // Tested before the value, so Esc wins over a number already typed.
    if (console::is_key(entry.ended_by, console::key::escape)) {
      return entry;
    }
    // The bound ignores how many items were drawn, so 9 is returned even from a list of six; 0 or
    // 11 beeps and asks again.
    if (entry.value >= 1 && entry.value <= highest_answer) {
      return entry;
    }
    s_.console.beep();
  }
}

}  // namespace toolkit
