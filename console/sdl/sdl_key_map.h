#pragma once

#include <optional>

#include "console/keyboard/key.h"

namespace console::sdl {

// The PC key of a window key that types no text (Enter, Esc, the cursor
// keys, F1-F10 ...); the others arrive as text.
std::optional<Key> key_for_keycode(int sdl_keycode);

// The key of a typed character, if code page 437 has it.
std::optional<Key> key_for_text(const char* utf8);

}  // namespace console::sdl
