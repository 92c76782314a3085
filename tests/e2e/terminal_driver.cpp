// A small program on the terminal backend for the end-to-end tests: it shows
// a fixed screen and the codes of every key typed. Keys "q" (end), "L" (end,
// leaving the screen readable) and "C" (crash) drive its ending; "R" gives
// the terminal back and takes it over again at once; "B" rings the bell;
// "S" swaps the fixed screen for a sparse one and back.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/keyboard/key.h"
#include "console/program_end.h"
#include "console/screen/text_screen.h"
#include "console/terminal/terminal.h"

namespace {

using console::Key;
using console::TextScreen;

void put_at(TextScreen& screen, int row, int column, int foreground, int background,
            const std::string& cp437_text) {
  screen.set_colour(foreground, background, 0);
  screen.move_cursor(row, column);
  screen.put_text(cp437_text);
}

void draw_fixed_screen(TextScreen& screen) {
  constexpr int yellow = 14, blue = 1, red = 4, blinking_green = 18, white = 7, black = 0;
  put_at(screen, 1, 1, yellow, blue, "\xc9" + std::string(78, '\xcd') + "\xbb");
  for (int row = 2; row <= 4; ++row) {
    put_at(screen, row, 1, yellow, blue, "\xba" + std::string(78, ' ') + "\xba");
  }
  put_at(screen, 5, 1, yellow, blue, "\xc8" + std::string(78, '\xcd') + "\xbc");
  put_at(screen, 3, 30, red, blue, "TERMINAL DRIVER");
  put_at(screen, 7, 1, blinking_green, black, "BLINKING");
  put_at(screen, 8, 1, white, black, "CODES: \x01 \x82 \xb0 \xdb");
  screen.set_colour(white, black, 0);
  screen.move_cursor(25, 79);
  screen.put_text("#");
}

// Words scattered over blanks, the cursor shown at the left of a row: moves
// right and left, blanks to erase, a screen that blanks most of the other.
void draw_sparse_screen(TextScreen& screen) {
  constexpr int white = 7, cyan = 3, black = 0, blue = 1;
  put_at(screen, 2, 40, white, black, "SPARSE");
  put_at(screen, 4, 3, cyan, black, "LEFT");
  put_at(screen, 4, 70, cyan, black, "RIGHT");
  put_at(screen, 9, 12, white, blue, "   FIELD   ");
  put_at(screen, 12, 79, white, black, "EE");
  put_at(screen, 16, 1, white, black, std::string(80, '-'));
  screen.set_colour(white, black, 0);
  screen.move_cursor(9, 13);
  screen.set_cursor_visible(true);
}

std::string key_codes(const Key& key) {
  std::string text;
  for (unsigned char c : key) {
    text += (text.empty() ? "" : " ") + std::to_string(c);
  }
  return text;
}

void show_key(TextScreen& screen, const Key& key, int keys_seen) {
  put_at(screen, 20, 1, 7, 0, "LAST KEY: " + key_codes(key) + "        ");
  put_at(screen, 21, 1, 7, 0, "KEYS: " + std::to_string(keys_seen));
}

// Returns when "q" or "L" is typed; true for "L".
bool run(console::terminal::Terminal& terminal, TextScreen& screen) {
  std::deque<Key> keys;
  int keys_seen = 0;
  TextScreen sparse;
  draw_sparse_screen(sparse);
  bool showing_sparse = false;
  for (;;) {
    terminal.display().present(showing_sparse ? sparse : screen);
    terminal.keyboard().wait_for_keys(keys, -1);
    for (; !keys.empty(); keys.pop_front()) {
      const Key& key = keys.front();
      if (console::is_key(key, 'q') || console::is_key(key, 'L')) {
        return console::is_key(key, 'L');
      }
      if (console::is_key(key, 'C')) {
        std::abort();
      }
      if (console::is_key(key, 'B')) {
        terminal.display().beep();
      }
      if (console::is_key(key, 'R')) {
        terminal.restore();
        terminal.display().present(screen);
        continue;
      }
      if (console::is_key(key, 'S')) {
        showing_sparse = !showing_sparse;
      }
      show_key(screen, key, ++keys_seen);
      show_key(sparse, key, keys_seen);
    }
  }
}

}  // namespace

int main() {
  try {
    console::terminal::Terminal terminal;
    TextScreen screen;
    draw_fixed_screen(screen);
    if (run(terminal, screen)) {
      terminal.leave(screen);
    }
    return 0;
  } catch (const console::ProgramInterrupted& interrupted) {
    console::terminal::raise_with_default_action(interrupted.signal_number);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "terminal_driver: %s\n", error.what());
    return 1;
  }
}
