/*
 * Builds a temporary folder with two drive folders and bait files outside them, then tells whether
 * given paths stayed in the drives and whether the bait still holds its bytes.
 */
#include "tests/security/bait.h"

#include <fstream>

namespace security {
namespace {

const char* const kBaitFile = "STOLEN,BAIT,BAIT,1,1,1,1\r\n";

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

BaitedDrives::BaitedDrives() {
  std::filesystem::create_directory(outer.path() / "drive_c");
  std::filesystem::create_directory(outer.path() / "drive_b");
  std::filesystem::create_directory(outer.path() / "secret");
  outer.write("BAIT.ECG", kBaitFile);
  outer.write("secret/BAIT.ECG", kBaitFile);
  outer.write("MODE.PRG", kBaitFile);
}

void BaitedDrives::put(const std::string& folder, const std::string& name,
                       const std::string& bytes) {
  // The stream is a temporary, closed when the statement ends, so the bytes can be read once this
  // returns.
  std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
}

bool BaitedDrives::all_inside(const std::vector<std::string>& paths) const {
  for (const std::string& path : paths) {
    // Folds ".." as text before the parent is compared: drive_c/../BAIT.ECG gives outer's
    // BAIT.ECG, which is in neither drive.
    const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    const std::string parent = p.parent_path().string();
    if (parent != drive_c() && parent != drive_b()) {
      return false;
    }
  }
  return true;
}

bool BaitedDrives::bait_untouched() const {
  for (const char* name : {"BAIT.ECG", "secret/BAIT.ECG", "MODE.PRG"}) {
    // A deleted bait file reads as empty, so it counts as touched.
    if (bytes_of(outer.path() / name) != kBaitFile) {
      return false;
    }
  }
  return true;
}

}  // namespace security
