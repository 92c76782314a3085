#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/fakes/screen_text.h"
#include "tests/gradora/gradora_scenario.h"

namespace test {

// gradora with a mode file naming a data drive, ready to be taken to the
// score sheets with choice 5.
struct SheetScenario : GradoraScenario {
  explicit SheetScenario(std::string_view drive = "C:") {
    drive_c.write("MODE.PRG", "4,\"" + std::string(drive) + "\"\r\n");
  }
  // Choice 5, a key at the drive screen and at the listing.
  void to_exam_selection() { keys("5\r\r\r"); }
  // On to the sheet of one I.D., which then waits at the print question.
  void to_sheet(std::string_view id) {
    to_exam_selection();
    keys(id);
    keys("\r");
  }
  // Takes B:'s diskette out; the teacher puts it back once gradora shows
  // "DISK DRIVE NOT READY".
  void diskette_out_until_asked() {
    const auto diskette = drive_b.path();
    const auto away = diskette.string() + "-out";
    std::filesystem::rename(diskette, away);
    keyboard.before_each_wait = [this, diskette, away] {
      if (!diskette_asked_for && text_at(screen(), 24, 30, 20) == "DISK DRIVE NOT READY") {
        diskette_asked_for = true;
        std::filesystem::rename(away, diskette);
      }
    };
  }
  bool diskette_asked_for = false;
};

}  // namespace test
