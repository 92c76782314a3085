/*
 * Wires a Console to the fakes and lets a test swap in ports of its own. Each use_ method stores
 * its choice and rebuilds the Console from all the stored ones, so earlier swaps are kept.
 */
#include "tests/fakes/test_console.h"

#include <utility>

namespace test {

TestConsole::TestConsole(console::PrinterPort* printer_port) {
  // The scratch folders are members, so they are already made when this body runs.
  folders_in_use_.drive_b = drive_b.path().string();
  folders_in_use_.drive_c = drive_c.path().string();
  if (printer_port != nullptr) {
    printer_in_use_ = printer_port;
  }
  build_console();
}

void TestConsole::keys(std::string_view typed) {
  for (const char c : typed) {
    keyboard.add(console::ordinary_key(c));
  }
}

void TestConsole::use_display(console::TextDisplayPort& port) {
  // Only the address is kept, so the port must outlive this object's use of it.
  display_in_use_ = &port;
  build_console();
}

void TestConsole::use_keyboard(console::KeyboardPort& port) {
  keyboard_in_use_ = &port;
  build_console();
}

void TestConsole::use_printer(console::PrinterPort& port) {
  printer_in_use_ = &port;
  build_console();
}

void TestConsole::use_programs(console::ProgramRunnerPort& port) {
  programs_in_use_ = &port;
  build_console();
}

void TestConsole::use_folders(console::DriveFolders drive_folders) {
  folders_in_use_ = std::move(drive_folders);
  build_console();
}

void TestConsole::build_console() {
  // The new Console is built before the old one is destroyed, and references taken from the old
  // one dangle afterwards.
  console = std::make_unique<console::Console>(
      console::ConsolePorts{*display_in_use_, *keyboard_in_use_, clock, files, *printer_in_use_,
                            *programs_in_use_, folders_in_use_});
}

}  // namespace test
