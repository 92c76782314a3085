#pragma once

namespace console::sdl {

// Whether SDL, with no X or Wayland display named, would take the Linux
// console's screen (KMSDRM) without any keyboard: its keys come from the
// input devices (/dev/input/event*), which only some users may read. Such
// a screen would show the title and never see Enter.
bool console_screen_without_keys();

}  // namespace console::sdl
