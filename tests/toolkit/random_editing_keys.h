#pragma once

#include <array>
#include <random>

#include "console/keyboard/key.h"

namespace toolkit_test {

// A random key that does not end an entry, with Backspace and the editing
// keys frequent enough that the cursor often stands inside the text: any
// ordinary character, Backspace, the arrows, Home, End, Ins, Del, and now
// and then any other extended key.
inline console::Key random_editing_key(std::mt19937& random) {
  namespace scan = console::scan;
  constexpr std::array<int, 6> kEditingScans = {scan::home, scan::left,   scan::right,
                                                scan::end,  scan::insert, scan::del};
  const unsigned kind = random() % 10;
  if (kind < 4) {
    const char c = static_cast<char>(random() % 256);
    const bool ends =
        c == console::key::enter || c == console::key::tab || c == console::key::escape;
    return console::ordinary_key(ends ? 'X' : c);
  }
  if (kind < 5) {
    return console::ordinary_key(console::key::backspace);
  }
  if (kind < 9) {
    return console::extended_key(kEditingScans[random() % kEditingScans.size()]);
  }
  return console::extended_key(static_cast<int>(random() % 256));
}

}  // namespace toolkit_test
