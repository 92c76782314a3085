#pragma once

#include <string_view>

namespace toolkit {

struct ScreenState;

// Shows a message on row 24, waits for a key (with the idle blank-out) and
// removes the message again. Raises RestartAtMainMenu after a blank-out.
void show_message(ScreenState& screen, std::string_view message);
// A notice on row 24 for a moment, no key asked for: it goes when the
// moment is over or a key is pressed, which is left for the next prompt.
void show_for_a_moment(ScreenState& screen, std::string_view notice);
// "PRESS ANY KEY TO CONTINUE" on row 25, then wait_any_key.
void press_any_key(ScreenState& screen);
// The bottom message centred on row 25 in the colours in force, in place of
// any earlier prompt there.
void show_bottom_message(ScreenState& screen);
// Blanks the columns of row 25 that the prompts use, in the colours in
// force, so that a shorter prompt never shows the tail of a longer one.
void erase_bottom_prompt(ScreenState& screen);
// Waits for any key; after 4 to 5 idle minutes blanks the screen until a
// key and raises RestartAtMainMenu.
void wait_any_key(ScreenState& screen);

// The first column of a text centred on an 80-column row.
int centred_column(std::string_view text);

}  // namespace toolkit
