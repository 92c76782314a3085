#pragma once

#include <optional>

#include "console/keyboard/key.h"

namespace console::sdl {

// The PC key of a window key that types no text (Enter, Esc, the cursor
// keys, F1-F10 ...); the others arrive as text.
std::optional<Key> key_for_keycode(int sdl_keycode);

// Whether a window key switches between the window and full screen (F11,
// Alt+Enter): those keys are the window's, not the program's.
bool is_full_screen_switch(int sdl_keycode, int sdl_modifiers);

// The key of a typed character, if code page 437 has it.
std::optional<Key> key_for_text(const char* utf8);

}  // namespace console::sdl
