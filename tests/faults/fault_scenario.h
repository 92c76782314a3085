#pragma once

#include <memory>
#include <string>

#include "tests/faults/seam_file_system.h"
#include "tests/gradora/gradora_scenario.h"

namespace faults {

// gradora's real logic over the seam file system, with drive C: in
// `drive_c_folder` (the scenario's scratch folder when empty) and drive B:
// in `drive_b_folder`.
struct FaultScenario : test::GradoraScenario {
  explicit FaultScenario(const std::string& drive_c_folder = {},
                         const std::string& drive_b_folder = {}) {
    folders.drive_c = drive_c_folder.empty() ? drive_c.path().string() : drive_c_folder;
    folders.drive_b = drive_b_folder.empty() ? drive_b.path().string() : drive_b_folder;
    use_printer(printer);
  }
  // Puts another printer under the Console; before run() only.
  void use_printer(console::PrinterPort& port) {
    console = std::make_unique<console::Console>(
        console::ConsolePorts{display, keyboard, clock, files, port, programs, folders});
    printer_in_use = &port;
  }
  // Makes drive B: the medium that `medium` finds; before run() only.
  void use_drive_b(std::shared_ptr<console::RemovableDrivePort> medium) {
    folders.drive_b_medium = std::move(medium);
    use_printer(*printer_in_use);
  }
  std::string row(int r) const { return screen().row_text(r); }

  SeamFileSystem files;
  console::DriveFolders folders;
  console::PrinterPort* printer_in_use = nullptr;
};

}  // namespace faults
