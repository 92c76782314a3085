#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "console/host/posix_file_system.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_display.h"
#include "tests/fakes/fake_program_runner.h"
#include "tests/fakes/memory_printer.h"
#include "tests/fakes/screen_text.h"
#include "tests/fakes/scripted_keyboard.h"
#include "tests/fakes/temp_folder.h"

namespace test {

// A Console on fakes, with drive C: and drive B: in two scratch folders of
// the host.
struct TestConsole {
  // The Console prints on `printer_port` when one is given, else on the
  // MemoryPrinter below.
  explicit TestConsole(console::PrinterPort* printer_port = nullptr);

  void keys(std::string_view typed);  // one ordinary key per character
  void key(console::Key k) { keyboard.add(std::move(k)); }
  void pause_ms(long long ms) { keyboard.add(Pause{ms}); }
  void at_next_wait(std::function<void()> check) { keyboard.add(Checkpoint{std::move(check)}); }

  TempFolder drive_c;
  TempFolder drive_b;
  FakeClock clock;
  ScriptedKeyboard keyboard{clock};
  FakeDisplay display;
  MemoryPrinter printer;
  FakeProgramRunner programs{clock};
  console::PosixFileSystem file_system;
  std::unique_ptr<console::Console> console;
};

}  // namespace test
