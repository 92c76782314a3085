#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/files/data_file.h"
#include "console/files/drives.h"
#include "console/keyboard/key.h"
#include "console/numbers/number_forms.h"
#include "console/ports.h"
#include "console/printer/printer.h"
#include "console/screen/text_screen.h"

namespace console {

// The devices a Console works on. The real program fills them with the
// terminal, the host's clock and folders and a CUPS printer; tests with
// fakes.
struct ConsolePorts {
  TextDisplayPort& display;
  KeyboardPort& keyboard;
  ClockPort& clock;
  FileSystem& file_system;
  PrinterPort& printer;
  ProgramRunnerPort& programs;
  DriveFolders drive_folders;
};

// The PC as gradora sees it: text screen, keyboard, printer, file 1 on the
// drives, clock, and the end of the program. Every failing operation raises
// ConsoleError with the platform's number.
class Console {
 public:
  explicit Console(ConsolePorts ports);

  // Text screen.
  void set_text_mode();
  void clear_screen();
  void move_cursor(int row, int column);
  void set_cursor_visible(bool visible);
  void set_colour(int foreground, std::optional<int> background = std::nullopt,
                  std::optional<int> border = std::nullopt);
  void put_text(std::string_view cp437_text);
  void put_line(std::string_view cp437_text);
  const TextScreen& screen() const { return screen_; }

  // Keyboard. Shift and * (a terminal sends "*") is the PC's print-screen
  // key at every key wait: the screen goes to the printer, and the key is
  // not passed on.
  Key poll_key();
  std::string wait_key();  // exactly one character; holds back a scan code
  Key next_key();          // waits for a whole key, ordinary or extended
  // Sleeps until a key is waiting or `timeout_ms` has passed, so polling
  // loops wait in the kernel rather than spin.
  void await_key(int timeout_ms);
  // Drops every key typed so far: those read, the scan code that wait_key
  // holds back, and a key the keyboard is still assembling; then shows the
  // screen.
  void flush_keyboard();
  std::string input_line();
  void beep();

  // Printer.
  void printer_set_job_title(std::string_view cp437_title) { printer_.set_job_title(cp437_title); }
  void printer_set_unicode_job_title(std::string_view utf8_title) {
    printer_.set_unicode_job_title(utf8_title);
  }
  void printer_begin_step() { printer_.begin_step(); }
  void printer_text(std::string_view t) { printer_.text(t); }
  void printer_line(std::string_view t) { printer_.line(t); }
  void printer_unicode_text(std::string_view utf8) { printer_.unicode_text(utf8); }
  void printer_unicode_line(std::string_view utf8) { printer_.unicode_line(utf8); }
  void printer_tab(int column) { printer_.tab(column); }
  void printer_number(float value) { printer_.number(value); }
  void printer_formatted_number(std::string_view pattern, float value) {
    printer_.formatted_number(pattern, value);
  }
  void printer_attach_chart(ItemAnalysisChart chart) { printer_.attach_chart(std::move(chart)); }
  Delivery printer_submit_sheet() { return printer_.submit_sheet(); }
  void printer_discard_sheet() { printer_.discard_sheet(); }

  // File 1 on the drives.
  void open_for_input(std::string_view pc_path) { file_.open_for_input(pc_path); }
  void open_for_output(std::string_view pc_path) { file_.open_for_output(pc_path); }
  float read_number() { return file_.read_number(); }
  std::string read_text() { return file_.read_text(); }
  void write_record(float number, std::string_view text) { file_.write_record(number, text); }
  bool at_end_of_file() const { return file_.at_end_of_file(); }
  void close_all_files() { file_.close_all(); }
  // The matching names in columns from the cursor; 53 when none matches.
  void list_files(std::string_view pc_pattern);
  // The names list_files shows, in its order, for a caller without a screen;
  // with those of folders and links among them, which cannot be read as
  // files, so that the caller can say so.
  std::vector<ListedName> file_names(std::string_view pc_pattern) {
    return drives_.list(pc_pattern, true);
  }
  // A whole file's bytes, and a file replaced whole: for a program that
  // changes one field of a data file and keeps the rest as it was. The
  // errors are those of the data file's open and close.
  std::string read_whole_file(std::string_view pc_path);
  void replace_whole_file(std::string_view pc_path, std::string_view bytes) {
    drives_.replace_file(pc_path, bytes);
  }
  // The host folder of the drive a PC path names, for a caller's messages.
  std::string drive_folder(std::string_view pc_path) const { return drives_.folder_of(pc_path); }

  // Clock and programs.
  std::string current_date();  // "mm-dd-yyyy"
  std::string current_time();  // "hh:mm:ss"
  double clock_seconds();      // since midnight
  [[noreturn]] void end_program(int status = 0);
  void run_program(const std::string& name);

 private:
  void present();
  void collect_keys(int timeout_ms);
  std::optional<Key> take_key();
  void print_screen();

  TextScreen screen_;
  ConsolePorts ports_;
  Drives drives_;
  DataFile file_;
  Printer printer_;
  std::deque<Key> keys_;
  std::string held_back_;  // the scan code of an extended key read by wait_key
};

}  // namespace console
