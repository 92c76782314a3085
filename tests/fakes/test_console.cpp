#include "tests/fakes/test_console.h"

namespace test {

TestConsole::TestConsole(console::PrinterPort* printer_port) {
  console::DriveFolders folders;
  folders.drive_b = drive_b.path().string();
  folders.drive_c = drive_c.path().string();
  console = std::make_unique<console::Console>(
      console::ConsolePorts{display, keyboard, clock, file_system,
                            printer_port != nullptr ? *printer_port : printer, programs, folders});
}

void TestConsole::keys(std::string_view typed) {
  for (const char c : typed) {
    keyboard.add(console::ordinary_key(c));
  }
}

}  // namespace test
