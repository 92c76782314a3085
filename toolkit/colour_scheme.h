#pragma once

namespace toolkit {

// The colour roles of every screen, set once at start-up; screens name
// roles, never colour numbers.
struct ColourScheme {
  // clang-format off
  int title            = 4;   // red: titles, notices and labels
  int text             = 14;  // yellow: ordinary text, menu items, frames
  int prompt           = 2;   // green: prompts, hints, the file listing
  int panel_background = 1;   // blue: frames, the score sheet heading
  int background       = 0;   // black: the screen; ink of fields and messages
  int entry_background = 14;  // yellow: the field being typed into
  int plain            = 7;   // light grey: messages; left after an entry
  // clang-format on

  static constexpr int blinking = 16;  // added to a foreground

  // Fixed colours, whatever the roles: the message line's black and the
  // idle blank-out's light grey on black.
  static constexpr int black = 0;
  static constexpr int light_grey = 7;
};

}  // namespace toolkit
