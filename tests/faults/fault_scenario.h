#pragma once

#include <string>

#include "tests/gradora/gradora_scenario.h"

namespace faults {

// gradora's real logic with drive C: in `drive_c_folder` (the scenario's
// scratch folder when empty) and drive B: in `drive_b_folder`.
struct FaultScenario : test::GradoraScenario {
  explicit FaultScenario(const std::string& drive_c_folder = {},
                         const std::string& drive_b_folder = {}) {
    console::DriveFolders drives;
    drives.drive_c = drive_c_folder.empty() ? drive_c.path().string() : drive_c_folder;
    drives.drive_b = drive_b_folder.empty() ? drive_b.path().string() : drive_b_folder;
    use_folders(drives);
  }
  std::string row(int r) const { return screen().row_text(r); }
};

}  // namespace faults
