#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fakes/test_console.h"

namespace security {

// A score file worth stealing, beside (not inside) the drive folders:
// outer/BAIT.ECG and outer/secret/BAIT.ECG, with the drives in
// outer/drive_c and outer/drive_b.
struct BaitedDrives {
  BaitedDrives();
  std::string drive_c() const { return (outer.path() / "drive_c").string(); }
  std::string drive_b() const { return (outer.path() / "drive_b").string(); }
  // True when every path lies directly inside one of the drive folders.
  bool all_inside(const std::vector<std::string>& paths) const;
  // True when the bait files hold what they held at the start.
  bool bait_untouched() const;
  // Writes a file into a folder, such as one of the drives.
  static void put(const std::string& folder, const std::string& name, const std::string& bytes);

  test::TempFolder outer;
};

// The exam name in the bait; a screen that shows it has read the bait.
inline constexpr char kBaitExam[] = "STOLEN";

}  // namespace security
