#pragma once

namespace toolkit {

struct ScreenState;

// The yes/no question on rows 22, 23 and 25; returns with `last_key` "Y" or
// "N" and `text` on `background` set.
void ask_yes_no(ScreenState& screen);
// The blinking "PRESS ENTER TO CONTINUE" pause; any key ends it and stays in
// `last_key`.
void press_enter_to_continue(ScreenState& screen);
// Discards typed-ahead keys, waits for one new key, erases the prompt of
// row 25 and folds the key.
void read_prompt_key(ScreenState& screen);

}  // namespace toolkit
