// The bytes gradora's screens cost on a terminal, beside those of a plain
// diff renderer that erases to the line's end, erases by count and clears
// (ncurses, linked by this bench alone). Run by hand:
//   screen_bytes_bench [TERM...]   (xterm-256color xterm linux tmux-256color by default)
// gradora's own logic runs on a Console with quiet ports along one path:
// the main menu, the drive's notice, the listing, the I.D. prompt, a score
// sheet, back to the menu, the drive settings. Every screen it shows goes
// through this program's renderer and through ncurses, each keeping what
// it sent before; the bench prints the bytes of each change and the sums.

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host/posix_file_system.h"
#include "console/terminal/screen_layout.h"
#include "console/terminal/screen_renderer.h"
#include "console/terminal/terminal_entry.h"
#include "gradora/run_gradora.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_program_runner.h"
#include "tests/fakes/memory_printer.h"
#include "tests/fakes/scripted_keyboard.h"
#include "tests/fakes/temp_folder.h"

// Last: it defines a macro for many a common name.
#include <curses.h>

namespace {

using console::TextScreen;
using console::terminal::CellLook;
using console::terminal::ScreenPicture;

// The screens presented, each once.
class ScreensKept : public console::TextDisplayPort {
 public:
  void present(const TextScreen& screen) override {
    if (screens.empty() || screens.back().generation() != screen.generation() ||
        screens.back().cursor_visible() != screen.cursor_visible()) {
      screens.push_back(screen);
    }
  }
  void beep() override {}
  std::vector<TextScreen> screens;
};

struct Step {
  const char* name;
  const char* keys;
};

// clang-format off
const Step steps[] = {
    {"main menu",         ""},
    {"drive's notice",    "5\r"},
    {"listing",           "\r"},
    {"I.D. prompt",       "\r"},
    {"I.D. typed",        "1001"},
    {"score sheet",       "\r"},
    {"I.D. prompt again", "n"},
    {"main menu again",   "\x1b"},
    {"drive settings",    "6\r"},
    {"main menu, B:",     "1\r"},
};
// clang-format on

// The screen after each step.
std::vector<TextScreen> screens_along_the_path() {
  test::TempFolder folder;
  folder.write("MODE.PRG", "4,\"C:\"\r\n");
  folder.write("1001.ECG", "\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n");
  folder.write("1002.ECG", "\"CARDIOLOGY 1\",\"DOE\",\"JANE\",\"1002\",18,2,5,12\r\n");
  std::vector<TextScreen> after_steps;
  std::string typed;
  for (const Step& step : steps) {
    typed += step.keys;
    console::PosixFileSystem file_system;
    test::FakeClock clock;
    ScreensKept display;
    test::MemoryPrinter printer;
    test::FakeProgramRunner programs{clock};
    test::ScriptedKeyboard keyboard(clock);
    for (const char c : typed) {
      keyboard.add(console::ordinary_key(c));
    }
    console::Console c(console::ConsolePorts{display,
                                             keyboard,
                                             clock,
                                             file_system,
                                             printer,
                                             programs,
                                             {"/nonexistent", folder.path().string()}});
    try {
      gradora::run_gradora(c);
    } catch (const test::ScriptExhausted&) {
      // Waiting for a key beyond the keys: the step's screen is reached.
    }
    after_steps.push_back(display.screens.back());
  }
  return after_steps;
}

// ncurses on a file of its own, told the window is 80 x 25.
class CursesTerminal {
 public:
  explicit CursesTerminal(const char* type)
      : out_(std::tmpfile()), in_(std::fopen("/dev/null", "r")) {
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    screen_ = newterm(type, out_, in_);
    start_color();
    use_default_colors();
  }
  ~CursesTerminal() {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // The bytes ncurses sends to show `picture`.
  long paint(const ScreenPicture& picture, bool own_colours_are_white_on_black) {
    const long before = written();
    for (int row = 0; row < picture.rows; ++row) {
      for (int column = 0; column < picture.columns; ++column) {
        put(picture.at(row, column), row, column, own_colours_are_white_on_black);
      }
    }
    if (cursor_visible_ != picture.cursor_visible) {
      curs_set(picture.cursor_visible ? 1 : 0);
      cursor_visible_ = picture.cursor_visible;
    }
    move(picture.cursor_row, picture.cursor_column);
    refresh();
    return written() - before;
  }

 private:
  static void put(const CellLook& look, int row, int column, bool own_is_white_on_black) {
    attr_t attributes = A_NORMAL;
    attributes |= look.bold ? A_BOLD : 0;
    attributes |= look.blink ? A_BLINK : 0;
    attributes |= look.reverse ? A_REVERSE : 0;
    const bool own =
        look.own_colours || (own_is_white_on_black && look.foreground == 7 && look.background == 0);
    const int pair =
        own ? 0 : alloc_pair(static_cast<int>(look.foreground), static_cast<int>(look.background));
    const wchar_t text[2] = {static_cast<wchar_t>(look.glyph), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, static_cast<short>(pair), nullptr);
    mvadd_wch(row, column, &cell);
  }

  long written() const {
    std::fflush(out_);
    return static_cast<long>(lseek(fileno(out_), 0, SEEK_END));
  }

  std::FILE* out_;
  std::FILE* in_;
  SCREEN* screen_ = nullptr;
  std::optional<bool> cursor_visible_;
};

// One terminal type; in a process of its own, as ncurses and the renderer
// share libtinfo's one current entry.
void compare_on(const char* type, const std::vector<TextScreen>& screens) {
  const console::terminal::TerminalEntry entry = console::terminal::load_terminal_entry(type, -1);
  console::terminal::ScreenRenderer renderer(entry.codes, entry.own_colours_are_white_on_black);
  CursesTerminal curses(type);
  std::printf("TERM=%s: bytes of each screen after the one before\n", type);
  std::printf("  %-20s %8s %8s %7s\n", "screen", "ours", "ncurses", "ratio");
  long ours_total = 0;
  long curses_total = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const ScreenPicture picture = console::terminal::screen_picture(
        screens[i], TextScreen::rows, TextScreen::columns, entry.depth);
    const long ours = static_cast<long>(renderer.update(picture).size());
    const long theirs = curses.paint(picture, entry.own_colours_are_white_on_black);
    std::printf("  %-20s %8ld %8ld %7.2f\n", steps[i].name, ours, theirs,
                theirs > 0 ? static_cast<double>(ours) / static_cast<double>(theirs) : 0.0);
    if (i > 0) {  // the first paint holds each one's start-up codes
      ours_total += ours;
      curses_total += theirs;
    }
  }
  std::printf(
      "  %-20s %8ld %8ld %7.2f\n", "changes, summed", ours_total, curses_total,
      curses_total > 0 ? static_cast<double>(ours_total) / static_cast<double>(curses_total) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  static const char* const usual_types[] = {"xterm-256color", "xterm", "linux", "tmux-256color"};
  std::vector<const char*> types;
  for (int i = 1; i < argc; ++i) {
    types.push_back(argv[i]);
  }
  if (types.empty()) {
    types.assign(std::begin(usual_types), std::end(usual_types));
  }
  const std::vector<TextScreen> screens = screens_along_the_path();
  for (const char* type : types) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      compare_on(type, screens);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  return 0;
}
