#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "console/host/posix_file_system.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_display.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/fake_program_runner.h"
#include "tests/fakes/memory_printer.h"
#include "tests/fakes/screen_text.h"
#include "tests/fakes/scripted_keyboard.h"
#include "tests/fakes/temp_folder.h"

namespace test {

// A Console on fakes, with drive C: and drive B: in two scratch folders of
// the host, reached through a FakeFileSystem that records the calls and
// fails them on demand.
struct TestConsole {
  // The Console prints on `printer_port` when one is given, else on the
  // MemoryPrinter below.
  explicit TestConsole(console::PrinterPort* printer_port = nullptr);

  void keys(std::string_view typed);  // one ordinary key per character
  void key(console::Key k) { keyboard.add(std::move(k)); }
  void pause_ms(long long ms) { keyboard.add(Pause{ms}); }
  void at_next_wait(std::function<void()> check) { keyboard.add(Checkpoint{std::move(check)}); }

  // Each puts a port or the drives of the test's own under the Console,
  // which is built anew on them; before the program runs only.
  void use_display(console::TextDisplayPort& port);
  void use_keyboard(console::KeyboardPort& port);
  void use_printer(console::PrinterPort& port);
  void use_programs(console::ProgramRunnerPort& port);
  void use_folders(console::DriveFolders drive_folders);
  const console::DriveFolders& folders() const { return folders_in_use_; }

  TempFolder drive_c;
  TempFolder drive_b;
  FakeClock clock;
  ScriptedKeyboard keyboard{clock};
  FakeDisplay display;
  MemoryPrinter printer;
  FakeProgramRunner programs{clock};
  console::PosixFileSystem host_files;
  FakeFileSystem files{host_files};
  std::unique_ptr<console::Console> console;

 private:
  void build_console();

  console::TextDisplayPort* display_in_use_ = &display;
  console::KeyboardPort* keyboard_in_use_ = &keyboard;
  console::PrinterPort* printer_in_use_ = &printer;
  console::ProgramRunnerPort* programs_in_use_ = &programs;
  console::DriveFolders folders_in_use_;
};

}  // namespace test
