#include "console/terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/terminal/cell_look.h"
#include "console/terminal/curses_display.h"
#include "console/terminal/window_growth.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"

namespace console::terminal {
namespace {

// How long a terminal asked to grow gets to do so before the screen is
// drawn at the size it has.
constexpr int window_growth_wait_ms = 300;

void require_terminal() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error(
        "this program shows an 80 x 25 text screen and needs a terminal: "
        "standard input and standard output must both be a terminal");
  }
}

// Wide characters reach the terminal only in a UTF-8 locale; the user's own
// is taken when it is one.
void use_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

termios current_modes() {
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) != 0) {
    throw std::runtime_error("cannot read the terminal settings");
  }
  return modes;
}

std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

std::string capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return text;
}

SCREEN* open_curses_screen() {
  // The window's real size, never LINES and COLUMNS that a shell exported
  // for another window.
  use_env(FALSE);
  use_tioctl(TRUE);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    throw std::runtime_error("the terminal type TERM=" + terminal_type() +
                             " is not known to this system's terminal database");
  }
  if (capability("cup").empty()) {
    endwin();
    delscreen(screen);
    throw std::runtime_error("the terminal type TERM=" + terminal_type() +
                             " cannot place the cursor, so it cannot show the screen");
  }
  return screen;
}

// Raw key bytes are read and decoded by us; curses only draws.
ColourDepth prepare_screen() {
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // otherwise waiting keys hold back the drawing
  if (!has_colors() || start_color() != OK) {
    return ColourDepth::none;
  }
  const ColourDepth depth = colour_depth(COLORS, COLOR_PAIRS);
  // With 8 colours pair 0 is the PC's light grey on black. The Linux
  // console shows just that as its own colours, so it is told to use them,
  // which spares setting them again after every update; other terminals
  // are told what pair 0 is, since their own colours may be dark on light.
  if (depth == ColourDepth::sixteen || terminal_type().starts_with("linux")) {
    use_default_colors();
  } else {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  return depth;
}

// Leaves the alternate screen, shows the cursor, plain attributes, and
// gives the window its old size back.
std::string crash_reset_text(const std::optional<WindowSize>& size_before) {
  const std::string size_back = size_before ? resize_request(*size_before) : "";
  return capability("rmcup") + capability("cnorm") + capability("sgr0") + size_back + "\r\n";
}

void write_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

class Terminal::Session {
 public:
  Session()
      : saved_modes_(current_modes()),
        signals_(STDOUT_FILENO, saved_modes_),
        grown_window_(STDOUT_FILENO, signals_, window_growth_wait_ms),
        screen_(open_curses_screen()),
        depth_(prepare_screen()),
        display_(depth_),
        keyboard_(STDIN_FILENO, signals_, escape_delay_ms_from(std::getenv("ESCDELAY")),
                  [this] { resize_to_window(); }) {
    signals_.set_crash_reset_text(crash_reset_text(grown_window_.size_before()));
  }

  ~Session() {
    suspend();
    delscreen(screen_);
  }

  // Curses gives the terminal back; its next update takes it over again.
  void suspend() {
    if (isendwin() == FALSE) {
      endwin();
    }
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &saved_modes_);
    grown_window_.give_back();
    signals_.set_crash_reset_text(crash_reset_text(grown_window_.size_before()));
    std::fflush(stdout);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CursesDisplay& display() { return display_; }
  TerminalKeyboard& keyboard() { return keyboard_; }

 private:
  void resize_to_window() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      display_.resize(size.ws_row, size.ws_col);
    }
  }

  termios saved_modes_;
  SignalRelay signals_;
  GrownWindow grown_window_;
  SCREEN* screen_;
  ColourDepth depth_;
  CursesDisplay display_;
  TerminalKeyboard keyboard_;
};

Terminal::Terminal() {
  require_terminal();
  use_utf8_characters();
  session_ = std::make_unique<Session>();
}

Terminal::~Terminal() = default;

TextDisplayPort& Terminal::display() { return session_->display(); }
KeyboardPort& Terminal::keyboard() { return session_->keyboard(); }

void Terminal::restore() {
  if (session_) {
    session_->suspend();
  }
}

void Terminal::leave(const TextScreen& last_screen) {
  session_.reset();
  std::string text = last_screen.to_text();
  text.erase(text.find_last_not_of('\n') + 1);
  if (!text.empty()) {
    write_text(text + "\n");
  }
  std::fflush(stdout);
}

}  // namespace console::terminal
