#include "console/console.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "console/console_error.h"
#include "console/program_end.h"

namespace console {
namespace {

// The listing shows five names a row, each in a 16-column slot.
constexpr int kListingSlotWidth = 16;
// The longest line input_line takes, the PC's string limit.
constexpr std::size_t kLongestInputLine = 255;

// What a terminal sends for Shift and *, the PC's print-screen key.
const Key print_screen_key = ordinary_key('*');

// A screen row as the printer takes it: its characters, trailing blanks cut.
std::string printed_row(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= TextScreen::columns; ++column) {
    text.push_back(static_cast<char>(screen.cell(row, column).code));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string two_digits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

Console::Console(ConsolePorts ports)
    : ports_(ports),
      drives_(ports.file_system, ports.drive_folders),
      file_(drives_),
      printer_(ports.printer) {}

void Console::set_text_mode() {}

void Console::clear_screen() { screen_.clear(); }

void Console::move_cursor(int row, int column) { screen_.move_cursor(row, column); }

void Console::set_cursor_visible(bool visible) { screen_.set_cursor_visible(visible); }

void Console::set_colour(int foreground, std::optional<int> background, std::optional<int> border) {
  screen_.set_colour(foreground, background.value_or(screen_.background()),
                     border.value_or(screen_.border()));
}

void Console::put_text(std::string_view cp437_text) { screen_.put_text(cp437_text); }

void Console::put_line(std::string_view cp437_text) { screen_.put_line(cp437_text); }

void Console::present() { ports_.display.present(screen_); }

void Console::collect_keys(int timeout_ms) {
  present();
  ports_.keyboard.wait_for_keys(keys_, timeout_ms);
}

// The print-screen key acts when its turn comes, so the screen it prints
// is the one that every key typed before it has made.
std::optional<Key> Console::take_key() {
  while (!keys_.empty()) {
    Key k = std::move(keys_.front());
    keys_.pop_front();
    if (k != print_screen_key) {
      return k;
    }
    print_screen();
  }
  return std::nullopt;
}

// One job of its own, so a sheet that a program is collecting is neither
// mixed in nor disturbed; a printer that is not ready only beeps. The
// screen is no student's sheet, so its job is titled as a screen's.
void Console::print_screen() {
  Printer screen_printer(ports_.printer);
  try {
    screen_printer.set_job_title(std::string(screen_job_title) + " " + current_date() + " " +
                                 current_time());
    screen_printer.begin_step();
    for (int row = 1; row <= TextScreen::rows; ++row) {
      screen_printer.line(printed_row(screen_, row));
    }
    screen_printer.submit_sheet();
  } catch (const ConsoleError&) {
    beep();
  }
}

Key Console::poll_key() {
  if (!held_back_.empty()) {
    return std::exchange(held_back_, {});
  }
  if (keys_.empty()) {
    collect_keys(0);
  }
  return take_key().value_or(Key{});
}

Key Console::next_key() {
  if (!held_back_.empty()) {
    return std::exchange(held_back_, {});
  }
  for (;;) {
    if (keys_.empty()) {
      collect_keys(-1);
    }
    if (std::optional<Key> k = take_key()) {
      return std::move(*k);
    }
  }
}

std::string Console::wait_key() {
  Key k = next_key();
  if (k.size() > 1) {
    held_back_ = k.substr(1);
    k.resize(1);
  }
  return k;
}

void Console::await_key(int timeout_ms) {
  if (keys_.empty() && held_back_.empty()) {
    collect_keys(timeout_ms);
  }
}

void Console::flush_keyboard() {
  // Taken before the screen that asks goes out, not after: a key pressed
  // once the question shows, however soon, is its answer.
  ports_.keyboard.wait_for_keys(keys_, 0);
  ports_.keyboard.drop_pending();
  // The keys dropped change nothing, but a print-screen among them was
  // still pressed.
  while (take_key()) {
  }
  held_back_.clear();
  present();
}

std::string Console::input_line() {
  std::string line;
  for (;;) {
    const Key k = next_key();
    if (is_key(k, key::enter)) {
      screen_.put_line("");
      return line;
    }
    if (is_key(k, key::backspace)) {
      if (!line.empty() && screen_.cursor_column() > 1) {
        line.pop_back();
        screen_.move_cursor(screen_.cursor_row(), screen_.cursor_column() - 1);
        screen_.put_text(" ");
        screen_.move_cursor(screen_.cursor_row(), screen_.cursor_column() - 1);
      }
    } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= ' ' &&
               line.size() < kLongestInputLine) {
      line += k;
      screen_.put_text(k);
    }
  }
}

void Console::beep() { ports_.display.beep(); }

std::string Console::read_whole_file(std::string_view pc_path) {
  const std::unique_ptr<InputFile> file = drives_.open_file(pc_path);
  std::string bytes;
  char chunk[16 * 1024];
  while (const std::size_t got = file->read_some(chunk, sizeof chunk)) {
    bytes.append(chunk, got);
  }
  return bytes;
}

void Console::list_files(std::string_view pc_pattern) {
  for (const ListedName& name : drives_.list(pc_pattern)) {
    std::string slot(name.view().substr(0, kListingSlotWidth - 1));
    slot.resize(kListingSlotWidth, ' ');
    screen_.put_text(slot);
  }
  if (screen_.cursor_column() != 1) {
    screen_.put_line("");
  }
}

std::string Console::current_date() {
  const LocalTime t = ports_.clock.now();
  return two_digits(t.month) + "-" + two_digits(t.day) + "-" + std::to_string(t.year);
}

std::string Console::current_time() {
  const LocalTime t = ports_.clock.now();
  return two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second);
}

double Console::clock_seconds() {
  const LocalTime t = ports_.clock.now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

void Console::end_program(int status) {
  present();
  throw ProgramEnd{status};
}

void Console::run_program(const std::string& name) {
  present();
  ports_.programs.replace_with(name);
}

}  // namespace console
