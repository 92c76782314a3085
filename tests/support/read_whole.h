#pragma once

#include <memory>
#include <string>

#include "console/files/file_system.h"

namespace test {

// Every byte of an open file, for tests that look at a whole file.
inline std::string read_whole(const std::unique_ptr<console::InputFile>& file) {
  std::string bytes;
  char buffer[4096];
  while (const std::size_t got = file->read_some(buffer, sizeof buffer)) {
    bytes.append(buffer, got);
  }
  return bytes;
}

}  // namespace test
