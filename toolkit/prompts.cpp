#include "toolkit/prompts.h"

#include <string>

#include "toolkit/key_folding.h"
#include "toolkit/session.h"

namespace toolkit {

void ask_yes_no(Session& s) {
  auto& c = s.console;
  c.set_colour(s.colours.text, s.colours.background);
  c.move_cursor(22, 36);
  c.put_line("Y = YES");
  c.move_cursor(23, 36);
  c.put_line("N = NO");
  for (;;) {
    c.set_colour(s.colours.prompt + ColourScheme::blinking);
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

void press_enter_to_continue(Session& s) {
  auto& c = s.console;
  c.beep();
  c.set_colour(s.colours.prompt + ColourScheme::blinking, s.colours.background);
  c.move_cursor(25, 28);
  c.put_text("PRESS ENTER TO CONTINUE");
  read_prompt_key(s);
}

void read_prompt_key(Session& s) {
  auto& c = s.console;
  // The PC paused a moment here; only the flush that follows matters.
  c.flush_keyboard();
  s.last_key = c.wait_key();
  c.move_cursor(25, 28);
  c.put_text(std::string(24, ' '));
  s.last_key = folded(s.last_key);
}

}  // namespace toolkit
