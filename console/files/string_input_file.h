#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "console/files/file_system.h"

namespace console {

// Bytes held in memory, read like a file: for a text already at hand and
// for the test stand-ins of the host's files.
class StringInputFile : public InputFile {
 public:
  explicit StringInputFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t read_some(char* buffer, std::size_t room) override {
    const std::size_t count = std::min(room, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace console
