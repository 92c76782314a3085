#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace faults {

// What the fault tests read back after a fault: a file's bytes, the names
// in a folder (so a temporary file left behind shows), and a screen row
// without its surrounding blanks (where a message stands is the message
// line's own test).

inline std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

inline std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  row.erase(0, row.find_first_not_of(' '));
  return row;
}

}  // namespace faults
