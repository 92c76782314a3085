#include "toolkit/prompts.h"

#include "toolkit/key_folding.h"
#include "toolkit/message_line.h"
#include "toolkit/screen_state.h"

namespace toolkit {

void ask_yes_no(ScreenState& s) {
  auto& c = s.console;
  c.set_colour(s.colours.text, s.colours.background);
  c.move_cursor(22, 36);
  c.put_line("Y = YES");
  c.move_cursor(23, 36);
  c.put_line("N = NO");
  for (;;) {
    c.set_colour(s.colours.prompt + ColourScheme::blinking);
    erase_bottom_prompt(s);
    c.move_cursor(25, 30);
    c.put_text("PRESS DESIRED KEY");
    c.set_colour(s.colours.text, s.colours.background);
    read_prompt_key(s);
    if (s.last_key == "Y" || s.last_key == "N") {
      return;
    }
    c.beep();
  }
}

void press_enter_to_continue(ScreenState& s) {
  auto& c = s.console;
  c.beep();
  c.set_colour(s.colours.prompt + ColourScheme::blinking, s.colours.background);
  erase_bottom_prompt(s);
  c.move_cursor(25, 28);
  c.put_text("PRESS ENTER TO CONTINUE");
  read_prompt_key(s);
}

void read_prompt_key(ScreenState& s) {
  auto& c = s.console;
  // The PC paused a moment here; only the flush that follows matters.
  c.flush_keyboard();
  // One character answers, but the whole key is taken: the scan code of an
  // extended key must not reach the field that follows.
  s.last_key = c.next_key().substr(0, 1);
  erase_bottom_prompt(s);
  s.last_key = folded(s.last_key);
}

}  // namespace toolkit
