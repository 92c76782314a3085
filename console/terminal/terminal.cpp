/*
 * Checks that both standard streams are terminals, then builds one object that holds all that is
 * taken over. Callers reach it through the display and keyboard ports, and the keyboard's resize
 * callback leads back to the display. The texts for a crash or a stop are made up beforehand and
 * handed to the signal relay. Suspending keeps the parts for later use, while leaving destroys
 * them before anything is printed.
 */
#include "console/terminal/terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/terminal/terminal_display.h"
#include "console/terminal/terminal_entry.h"
#include "console/terminal/window_growth.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"
#include "console/terminal_keyboard/terminal_modes.h"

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

// What a crash writes: the screen given back, and the window its old size.
std::string crash_reset_text(const TerminalDisplay& display,
                             const std::optional<WindowSize>& size_before) {
  // With no earlier size on record, the text leaves the window's size alone.
  const std::string size_back = size_before ? resize_request(*size_before) : "";
  return display.give_back_text() + size_back + "\r\n";
}

void write_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

class Terminal::Parts {
 public:
  Parts()
      : modes_(STDOUT_FILENO),
        signals_(modes_),
        grown_window_(STDOUT_FILENO, signals_, window_growth_wait_ms),
        display_(STDOUT_FILENO, load_terminal_entry(std::getenv("TERM"), STDOUT_FILENO), modes_),
        keyboard_(STDIN_FILENO, signals_, escape_delay_ms_from_environment(),
                  [this] { resize_to_window(); }) {
    modes_.use_unbuffered_input();
    // Both texts are built from display_ and grown_window_, so they can be set only once the
    // members exist.
    signals_.set_crash_reset_text(crash_reset_text(display_, grown_window_.size_before()));
    // Ctrl-Z leaves the window its size: fg is what usually follows.
    signals_.set_stop_texts(display_.give_back_text(), display_.take_over_text());
  }

  // Runs while the members are still alive; they are destroyed after it, keyboard_ first and
  // modes_ last.
  ~Parts() { suspend(); }

  // The terminal as found; the next present takes it over again.
  void suspend() {
    display_.give_back();
    modes_.give_back();
    grown_window_.give_back();
    // Built again because the calls above may have changed what there is left to give back.
    signals_.set_crash_reset_text(crash_reset_text(display_, grown_window_.size_before()));
  }

  Parts(const Parts&) = delete;
  // Copying is ruled out: the keyboard's callback holds `this`, and members are built from one
  // another.
  Parts& operator=(const Parts&) = delete;

  TerminalDisplay& display() { return display_; }
  TerminalKeyboard& keyboard() { return keyboard_; }

 private:
  void resize_to_window() {
    // When the size cannot be read, the display keeps the one it has.
    if (const auto size = window_size(STDOUT_FILENO)) {
      display_.resize(size->rows, size->columns);
    }
  }

  // The order of declaration is the order of construction: signals_ takes modes_, grown_window_
  // takes signals_, and the keyboard's callback uses display_.
  TerminalModes modes_;
  SignalRelay signals_;
  GrownWindow grown_window_;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
};

Terminal::Terminal() {
  // Comes first, so that a throw leaves the terminal untouched.
  require_terminal();
  parts_ = std::make_unique<Parts>();
}

Terminal::~Terminal() = default;

TextDisplayPort& Terminal::display() { return parts_->display(); }
KeyboardPort& Terminal::keyboard() { return parts_->keyboard(); }

void Terminal::restore() {
  // Null after leave(), when there is nothing more to give back.
  if (parts_) {
    parts_->suspend();
  }
}

void Terminal::leave(const TextScreen& last_screen) {
  // Must come before the printing, so that the text lands on the terminal as given back.
  parts_.reset();
  std::string text = last_screen.to_text();
  // For a text of newlines alone the search gives npos, and npos + 1 is 0, so everything is erased
  // and nothing printed. "A\n\n\n" becomes "A" and gets one newline back below.
  text.erase(text.find_last_not_of('\n') + 1);
  if (!text.empty()) {
    write_text(text + "\n");
  }
  std::fflush(stdout);
}

}  // namespace console::terminal
